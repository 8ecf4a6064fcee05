// SPDX-License-Identifier: MIT
#pragma once
// A named set of actions that are enabled and disabled together ("Gameplay",
// "UI"). Owned by its asset. Maps start disabled. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace engine::input {

class InputActionMap {
  public:
    explicit InputActionMap(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // Appends an action; null (and nothing added) when the name is taken.
    // Add every action before the map is used: the addresses of actions stay
    // valid only while none is added.
    InputAction* AddAction(InputAction action);
    InputAction* FindAction(std::string_view name);
    const InputAction* FindAction(std::string_view name) const;
    std::vector<InputAction>& Actions() { return actions_; }
    const std::vector<InputAction>& Actions() const { return actions_; }

    bool IsEnabled() const { return enabled_; }
    // Disabling clears every action to zero at once.
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }
    void SetEnabled(bool enabled);

  private:
    std::string name_;
    std::vector<InputAction> actions_;
    bool enabled_ = false;
};

}  // namespace engine::input
