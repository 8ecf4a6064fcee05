// SPDX-License-Identifier: MIT
#pragma once
// How the function bar dresses its buttons.

#include <string>

#include "engine/core/Object.h"

namespace Velmara3D::UI {

// Shows `icon` on the button's "Icon" child (nothing happens without one). Assigns only when
// the picture changes.
void SetButtonIcon(engine::Object& button, const std::string& icon);

}  // namespace Velmara3D::UI
