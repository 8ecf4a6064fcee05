// SPDX-License-Identifier: MIT
#pragma once
// One press or release forced by an on-screen control, waiting to be read:
// the action name and when it was made (frame and real clock), so that one
// nobody reads can expire.

#include <cstdint>
#include <string>

namespace Velmara3D::InputManagement::InputSystem {

struct ForcedPress {
    std::string name;
    std::uint64_t frame = 0;  // frame count when it was made
    double realTime = 0;      // seconds on the real clock when it was made
};

}  // namespace Velmara3D::InputManagement::InputSystem
