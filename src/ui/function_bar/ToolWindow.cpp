// SPDX-License-Identifier: MIT
#include "src/ui/function_bar/ToolWindow.h"

#include "src/ui/UIInterfaceManager.h"
#include "src/ui/function_bar/FunctionBar.h"
#include "src/ui/function_bar/FunctionButtonLook.h"

namespace Velmara3D::UI {

// Keeps a tool window's state in step with its Window frame and places it each frame while docked.
// Start, Update and the open and close calls all get the frame through here, so it is looked up on
// first need and its closing event is subscribed to once, guarded by `closing_`. The handler
// clears `isOpen` when the frame closes by another route than CloseWindow.
Window* ToolWindow::TakeWindow() {
    if (!mainWindow) mainWindow = GetComponent<Window>();
    if (mainWindow && !closing_) {
        engine::Ref<ToolWindow> self(this);
        closing_ = mainWindow->onWindowClosing.Subscribe([self] {
            if (self) self->isOpen = false;
        });
    }
    return mainWindow.get();
}

void ToolWindow::Start() { TakeWindow(); }

void ToolWindow::OpenWindow() {
    isOpen = true;
    if (Window* w = TakeWindow()) w->OpenWindow();
}

void ToolWindow::CloseWindow() {
    isOpen = false;
    if (Window* w = TakeWindow()) w->CloseWindow();
}

void ToolWindow::DockTheWindow() {
    // The mode changes only after the bar has cleared its docks, so a window coming from Free is
    // not yet Docked while that call runs.
    if (functionBar) functionBar->ClearAllTheDocks();
    windowPositionMode = ToolWindowPositionMode::Docked;
}

void ToolWindow::DetachTheWindow() { windowPositionMode = ToolWindowPositionMode::Free; }

void ToolWindow::DockOrDetachTheWindow() {
    if (windowPositionMode == ToolWindowPositionMode::Free)
        DockTheWindow();
    else
        windowPositionMode = ToolWindowPositionMode::Free;
}

void ToolWindow::Update() {
    Window* w = TakeWindow();
    const bool docked = windowPositionMode == ToolWindowPositionMode::Docked;
    if (w) w->canMove = !docked;
    if (dockArrow) dockArrow->SetActive(docked && dockCenter);
    if (dockOrDetachButton) SetButtonIcon(*dockOrDetachButton, docked ? detachIcon : dockIcon);
    if (!docked || !dockCenter) return;
    float scale = 1;
    // Without an interface canvas the scale stays 1. With a scale factor of 2, the default delta
    // of -60 puts the window 120 below the button.
    if (auto* hub = UIInterfaceManager::Instance; hub && hub->uiCanvas) scale = hub->uiCanvas->scaleFactor();
    transform().SetPosition(dockCenter->transform().position() + dockingPositionDelta * scale);
}

}  // namespace Velmara3D::UI
