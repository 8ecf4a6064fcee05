// SPDX-License-Identifier: MIT
#pragma once
// One press or release forced by an on-screen control, waiting to be read:
// the action name and when it was made, so that one nobody reads can expire.

#include <string>

namespace Velmara3D::InputManagement::InputSystem {

struct ForcedPress {
    std::string name;
    double realTime = 0;  // seconds on the real clock (start of the frame it was made in)
};

}  // namespace Velmara3D::InputManagement::InputSystem
