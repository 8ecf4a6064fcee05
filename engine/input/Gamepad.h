// SPDX-License-Identifier: MIT
#pragma once
// A gamepad. Controls: "leftStick" and "rightStick" (vectors, -1..1, y up)
// with their "/x", "/y" axes and "/up", "/down", "/left", "/right" halves;
// the analog buttons "leftTrigger" and "rightTrigger" (0..1); the buttons
// "buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftShoulder",
// "rightShoulder", "start", "select", "leftStickPress", "rightStickPress",
// "dpad/up", "dpad/down", "dpad/left", "dpad/right"; and "dpad" as a vector.

#include "engine/input/InputDevice.h"

namespace engine::input {

class Gamepad : public InputDevice {
  public:
    // `productLayout`, when not empty, is a further layout name bindings may
    // use to address this kind of pad only.
    explicit Gamepad(std::string productLayout = {});

    // Sets a stick ("leftStick" or "rightStick"); false for another name.
    bool InjectStick(std::string_view stick, Vector2 value);
    bool InjectTrigger(std::string_view trigger, float value) {
        return InjectControl(trigger, value);
    }
    bool InjectButton(std::string_view button, bool down) {
        return InjectControl(button, down ? 1.0f : 0.0f);
    }
};

}  // namespace engine::input
