// SPDX-License-Identifier: MIT
#pragma once
// A snapshot of one control bound to an action, taken when asked.

#include <string>

#include "engine/input/InputValue.h"

namespace engine::input {

struct ControlInfo {
    std::string path;  // "<Keyboard>/f", "<Gamepad>/leftStick/x"
    InputValue value;
    bool isButton = false;  // keys, mouse and pad buttons, triggers, touch press and tap
    bool isPressed = false;
    bool wasPressedThisFrame = false;
    bool wasReleasedThisFrame = false;
};

}  // namespace engine::input
