// SPDX-License-Identifier: MIT
#pragma once
// A device of any layout with the controls its creator declares: a flight
// joystick ("slider", "rz", "stick"), a product-specific pad, or a stand-in
// for a platform device in tests and automation. Values are set with
// InjectControl() (or Press / Release for buttons).

#include "engine/input/InputDevice.h"

namespace engine::input {

class ScriptedDevice : public InputDevice {
  public:
    explicit ScriptedDevice(std::string layout, std::vector<std::string> alsoMatches = {})
        : InputDevice(std::move(layout), std::move(alsoMatches)) {}

    using InputDevice::AddAxis;
    using InputDevice::AddAxisVector;
    using InputDevice::AddButton;
    using InputDevice::AddButtonVector;

    // Adds axes "<name>/x", "<name>/y" and the vector "<name>" over them.
    void AddStick(const std::string& name);

    bool Press(std::string_view button) { return InjectControl(button, 1.0f); }
    bool Release(std::string_view button) { return InjectControl(button, 0.0f); }
};

}  // namespace engine::input
