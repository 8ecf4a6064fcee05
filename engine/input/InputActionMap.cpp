// SPDX-License-Identifier: MIT
#include "engine/input/InputActionMap.h"

namespace engine::input {

// Keeps the enabled state of the actions in step with that of their map: an action takes over the
// map's current state when added, and later changes are passed on to every action.
InputAction* InputActionMap::AddAction(InputAction action) {
    if (FindAction(action.Name())) return nullptr;
    action.SetEnabled(enabled_);
    actions_.push_back(std::move(action));
    return &actions_.back();
}

InputAction* InputActionMap::FindAction(std::string_view name) {
    for (InputAction& action : actions_)
        if (action.Name() == name) return &action;
    return nullptr;
}

const InputAction* InputActionMap::FindAction(std::string_view name) const {
    return const_cast<InputActionMap*>(this)->FindAction(name);
}

void InputActionMap::SetEnabled(bool enabled) {
    // Repeated calls stop here, so actions are told only about a real change.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    for (InputAction& action : actions_) action.SetEnabled(enabled);
}

}  // namespace engine::input
