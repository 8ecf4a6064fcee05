// SPDX-License-Identifier: MIT
#pragma once
// The function bar's templates built in code, the bar itself, and the frame of a tool window.

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/ui/WindowFrameBuilder.h"
#include "src/ui/function_bar/FunctionBar.h"
#include "src/ui/function_bar/ToolWindow.h"

namespace Velmara3D::UI {

namespace Basic {
class HorizontalSelector;
}

inline constexpr const char* kFunctionButtonTemplate = "FunctionButton";
inline constexpr const char* kFunctionSeparatorTemplate = "FunctionSeparator";
// The bar's own button that opens (and closes) the main menu, left of the tool buttons.
inline constexpr const char* kMenuButtonName = "MenuButton";
inline constexpr const char* kMenuIcon = "icons/menu.png";
inline constexpr const char* kMenuButtonTip = "function-bar-menu";

// Registers the button and separator templates with the runtime.
void RegisterFunctionBarTemplates(engine::Runtime& rt);

// Builds the bar at the top of `canvas` (an interface object under a canvas) with its button
// row, the menu button at its left end, and a full-size container for the tool windows. Registers the templates first. The bar
// rebuilds when it starts, in the next frame.
FunctionBar* CreateFunctionBar(engine::Object& canvas);

struct ToolWindowParts {
    ToolWindow* toolWindow = nullptr;
    engine::Object* content = nullptr;  // where the window's own content goes
};

// Builds a tool window on `root` (while it is being built): the standard window frame, the
// ToolWindow, a dock arrow above the window and a dock-or-detach button in the caption bar.
// The caller adds the component implementing IControlTargetConnection.
ToolWindowParts BuildToolWindow(engine::Object& root, const WindowFrameOptions& options);

// Fills a tool window's selector row (`row`, which holds `selector`): the selector's localized
// label in the middle and the "Previous" and "Next" arrows either side, wired to the selector.
void BuildSelectorRow(engine::Object& row, Basic::HorizontalSelector& selector);

}  // namespace Velmara3D::UI
