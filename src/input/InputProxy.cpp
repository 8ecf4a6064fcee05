// SPDX-License-Identifier: MIT
#include "src/input/InputProxy.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/InputRuntimeSystem.h"
#include "engine/ui/UiRaycaster.h"
#include "src/input/InputManager.h"

namespace Velmara3D::InputManagement::InputSystem {

// Decides whether one consumer may read input and, if so, forwards the read to the live manager.
// Focus is compared afresh on each call, so a change of the manager's focus takes effect at the
// next read. Buttons and axes pass through GateOpen, while the pointer has its own condition and
// is read from the engine without the manager.
bool InputProxy::InFocus() const {
    if (interactionType == InteractionType::Super) return true;
    return InputManager::Instance &&
           interactionType == InputManager::Instance->currentInteractionType;
}

bool InputProxy::GateOpen() const {
    return InFocus() && isInputEnabled && (!supportCursorLock || isCursorLocked);
}

bool InputProxy::GetButton(std::string_view name) {
    InputManager* manager = Manager();
    // The gate is tested before the manager is asked; for taps and releases this order keeps a
    // closed proxy from consuming an entry meant for another.
    return manager && GateOpen() && manager->GetButton(name);
}

bool InputProxy::GetButtonDown(std::string_view name) {
    InputManager* manager = Manager();
    return manager && GateOpen() && manager->GetButtonDown(name);
}

bool InputProxy::GetButtonUp(std::string_view name) {
    InputManager* manager = Manager();
    return manager && GateOpen() && manager->GetButtonUp(name);
}

float InputProxy::GetAxis(std::string_view name, float defaultValue) {
    InputManager* manager = Manager();
    if (GateOpen()) return manager ? manager->GetAxis(name) : 0.0f;
    // Focus is checked before the enabled flag, so a disabled proxy that is also out of focus
    // gives 0, not defaultValue. The last return is reached only when the cursor clause alone
    // closes the gate.
    if (!InFocus()) return 0.0f;
    if (!isInputEnabled) return defaultValue;
    return 0.0f;
}

engine::Vector2 InputProxy::GetMousePosition() {
    if (isInputEnabled && InFocus() && (!requireRelocker || isCursorLocked)) {
        // With no pointer present, the last position is kept.
        if (auto position = engine::input::Input(runtime()).PointerPosition())
            _lockedMousePosition = *position;
    }
    return _lockedMousePosition;
}

engine::Object* InputProxy::GetClickedUIObject() {
    const auto hits = engine::ui::RaycastAll(runtime(), GetMousePosition());
    return hits.empty() ? nullptr : hits.front().object;
}

InputManager* InputProxy::Manager() {
    if (InputManager::Instance) return InputManager::Instance;
    if (!reportedNoManager_)
        engine::Log::Error("[InputProxy] No InputManager exists; reads through \"" +
                           object().name() + "\" give nothing.");
    reportedNoManager_ = true;
    return nullptr;
}

}  // namespace Velmara3D::InputManagement::InputSystem
