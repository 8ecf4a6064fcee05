// SPDX-License-Identifier: MIT
#pragma once
// One tool of the function bar: a button and the tool window it opens.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "src/ui/localization/LocalizedString.h"

namespace Velmara3D::UI {

// A plain record filled with the mode that owns it. The bar tells units apart by identity (the
// address of the record), so a group keeps its units by shared pointer and never copies them.
struct FunctionUnit {
    std::string icon;  // picture id of the button
    Basic::Localization::LocalizedString functionName;  // the button's hover tip
    // Template id of the tool window; it carries a ToolWindow, a Window and exactly one
    // component implementing IControlTargetConnection.
    std::string functionWindow;
    engine::Ref<engine::Object> controlTarget;  // handed to the window when it is created
    std::string buttonName;  // name of the button object (scripts find it by it); empty: the template's
};

}  // namespace Velmara3D::UI
