// SPDX-License-Identifier: MIT
#pragma once
// A tool window opened from the function bar: a Window frame whose content implements
// IControlTargetConnection, docked next to its button or free.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "src/ui/Window.h"
#include "src/ui/function_bar/IControlTargetConnection.h"
#include "src/ui/function_bar/ToolWindowPositionMode.h"

namespace Velmara3D::UI {

class FunctionBar;

// On the tool window template, beside its Window. Every frame a docked window cannot be moved,
// shows its dock arrow and the detach icon, and sits at its button's position plus
// `dockingPositionDelta` (scaled by the interface canvas); a docked window whose unit has no
// button stays where it is, without its arrow. A free window can be moved, hides the arrow and
// shows the dock icon. The window counts as closed however its frame was closed. Main thread
// only.
class ToolWindow : public engine::Component {
public:
    std::string toolName;  // scene value; not read
    engine::Ref<FunctionBar> functionBar;
    // The bar button the window docks at; unset while its unit has no button.
    engine::Ref<engine::Object> dockCenter;
    engine::Vector3 dockingPositionDelta{0, -60, 0};  // canvas units
    ToolWindowPositionMode windowPositionMode = ToolWindowPositionMode::Docked;
    engine::Ref<engine::Object> dockArrow;
    bool isOpen = false;
    // The window's content; lives on the window's own object tree.
    IControlTargetConnection* ControlTargetConnection = nullptr;
    engine::Ref<Window> mainWindow;  // the frame on this object, taken at first use
    std::string dockIcon, detachIcon;  // picture ids of the dock-or-detach button
    engine::Ref<engine::Object> dockOrDetachButton;

    void OpenWindow();
    void CloseWindow();
    // Closes the other docked windows of the bar, then docks.
    void DockTheWindow();
    void DetachTheWindow();
    // Free docks (DockTheWindow); Docked becomes Free.
    void DockOrDetachTheWindow();

    void Start() override;
    void Update() override;

private:
    Window* TakeWindow();
    engine::Subscription closing_;
};

}  // namespace Velmara3D::UI
