// SPDX-License-Identifier: MIT
#include "src/input/touch/EnhancedOnScreenButton.h"

#include "engine/core/Object.h"
#include "src/input/InputManager.h"

namespace Velmara3D::UI::Basic {

using InputManagement::InputSystem::InputManager;

// Turns finger presses into a held input action and keeps the picture in step. The pointer
// handlers choose between Press and Release by the two toggle flags, and both record the hold in
// holding_, which pointer-up and disable consult so that one hold is not released twice.
void EnhancedOnScreenButton::Start() {
    if (!buttonImage) buttonImage = object().GetComponent<engine::ui::Image>();
}

void EnhancedOnScreenButton::Press() {
    if (InputManager* manager = InputManager::Instance)
        manager->SetButtonPressedLong(m_ButtonAction);
    holding_ = true;
}

void EnhancedOnScreenButton::Release() {
    if (InputManager* manager = InputManager::Instance)
        manager->cancelButtonForceLong(m_ButtonAction);
    holding_ = false;
}

void EnhancedOnScreenButton::ShowState() {
    if (engine::ui::Image* image = buttonImage.get())
        image->sprite = toggleState ? buttonIconPressed : buttonIcon;
}

void EnhancedOnScreenButton::OnPointerDown(engine::ui::PointerEventData&) {
    if (!isToggleButton) {
        Press();
        toggleState = true;
    } else {
        toggleState = !toggleState;
        // With sustainKey, the first press turns toggleState on and holds, the second turns it off
        // and releases. Without it both presses hold, and only the picture alternates.
        if (!sustainKey || toggleState)
            Press();
        else
            Release();
    }
    ShowState();
}

void EnhancedOnScreenButton::OnPointerUp(engine::ui::PointerEventData&) {
    // A press that a disable already released has nothing left to release.
    if (!isToggleButton) {
        if (holding_) Release();
        toggleState = false;
        ShowState();
    } else if (!sustainKey && holding_) {
        // toggleState stays as it is, so the picture outlasts the finger.
        Release();
    }
}

void EnhancedOnScreenButton::OnDisable() {
    if (!holding_) return;
    Release();
    // For a plain button and a sustained toggle the state is the hold itself.
    if (!isToggleButton || sustainKey) {
        toggleState = false;
        ShowState();
    }
}

}  // namespace Velmara3D::UI::Basic
