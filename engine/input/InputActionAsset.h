// SPDX-License-Identifier: MIT
#pragma once
// A set of action maps with its control schemes, as read from one action file.
// A value type: copying gives an independent asset with its own state (a
// private copy for one consumer). Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ControlScheme.h"
#include "engine/input/InputActionMap.h"

namespace engine::input {

class InputActionAsset {
  public:
    explicit InputActionAsset(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // Appends a map; null (and nothing added) when the name is taken. Maps stay
    // at the same address while none is added.
    InputActionMap* AddMap(InputActionMap map);
    InputActionMap* FindMap(std::string_view name);
    const InputActionMap* FindMap(std::string_view name) const;
    // "Map/Action" finds in that map; a bare action name finds in the first
    // enabled map that has it, else the first map that has it. Null when
    // nothing matches.
    InputAction* FindAction(std::string_view name);
    std::vector<InputActionMap>& Maps() { return maps_; }
    const std::vector<InputActionMap>& Maps() const { return maps_; }

    std::vector<ControlScheme>& ControlSchemes() { return schemes_; }
    const std::vector<ControlScheme>& ControlSchemes() const { return schemes_; }
    const ControlScheme* FindControlScheme(std::string_view name) const;

    // Restricts every action to the bindings of one group (control scheme);
    // none uses every binding.
    void SetBindingMask(std::optional<std::string> group) { bindingMask_ = std::move(group); }
    const std::optional<std::string>& BindingMask() const { return bindingMask_; }

    void Enable();
    void Disable();

  private:
    std::string name_;
    std::vector<InputActionMap> maps_;
    std::vector<ControlScheme> schemes_;
    std::optional<std::string> bindingMask_;
};

}  // namespace engine::input
