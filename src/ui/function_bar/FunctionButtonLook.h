// SPDX-License-Identifier: MIT
#pragma once
// How the function bar dresses its buttons.

#include <string>

#include "engine/core/Object.h"
#include "src/ui/localization/LocalizedString.h"

namespace Velmara3D::UI {

// Shows `icon` on the button: through its ButtonExtension when it has one (drawn on the next
// frame), else on its "Icon" child's image (nothing happens without one).
void SetButtonIcon(engine::Object& button, const std::string& icon);
// Sets the text of the button's hover tip (its FloatingTip; nothing without one).
void SetButtonTip(engine::Object& button, const Basic::Localization::LocalizedString& tip);

}  // namespace Velmara3D::UI
