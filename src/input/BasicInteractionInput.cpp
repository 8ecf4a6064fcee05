// SPDX-License-Identifier: MIT
#include "src/input/BasicInteractionInput.h"

#include "src/input/InputManager.h"

namespace Velmara3D::InputManagement::InputSystem {

// Polls both actions through the proxy each frame and does nothing without one. The checks are
// independent, so both can act in one frame.
void BasicInteractionInput::Update() {
    InputProxy* proxy = mainProxy.get();
    if (!proxy) return;
    if (proxy->GetButtonDown(kEscapeAction)) {
        InputManager* manager = InputManager::Instance;
        if (manager && manager->currentInteractionType == InteractionType::Game)
            manager->currentInteractionType = InteractionType::InGameUI;
    }
    // Coming after Escape, the menu acts last when both are pressed together.
    if (proxy->GetButtonDown(kMenuAction)) {
        if (IMainMenu* menu = menuUI.get()) {
            if (menu->IsMenuOpen())
                menu->CloseMenu();
            else
                menu->OpenMenu();
        }
    }
}

}  // namespace Velmara3D::InputManagement::InputSystem
