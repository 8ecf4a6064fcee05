// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Velmara3D::UI {

// On a resize handle: the cursor picture of the handle and whether it applies now (its
// window's resizer keeps `isEnabled` equal to the window's canResize).
class CursorSetter : public engine::Component {
public:
    bool isEnabled = true;
    std::string cursor;  // picture id
};

}  // namespace Velmara3D::UI
