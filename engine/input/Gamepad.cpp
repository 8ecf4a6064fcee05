// SPDX-License-Identifier: MIT
#include "engine/input/Gamepad.h"

namespace engine::input {
namespace {

// Declares a pad's controls to the device base class and feeds stick positions into them. The
// constructor adds the single axes and buttons and then groups them by name into vectors: two axes
// for a stick, four buttons for the dpad. InjectStick therefore writes the two axes and not the
// vector.
std::vector<std::string> AlsoMatches(std::string productLayout) {
    // No product name gives an empty list, not a list holding an empty layout name.
    if (productLayout.empty()) return {};
    return {std::move(productLayout)};
}

}  // namespace

Gamepad::Gamepad(std::string productLayout)
    : InputDevice("Gamepad", AlsoMatches(std::move(productLayout))) {
    for (const char* stick : {"leftStick", "rightStick"}) {
        std::string name = stick;
        AddAxis(name + "/x");
        AddAxis(name + "/y");
        AddAxisVector(name, name + "/x", name + "/y");
    }
    for (const char* button :
         {"leftTrigger", "rightTrigger", "buttonSouth", "buttonEast", "buttonWest", "buttonNorth",
          "leftShoulder", "rightShoulder", "start", "select", "leftStickPress", "rightStickPress",
          "dpad/up", "dpad/down", "dpad/left", "dpad/right"})
        AddButton(button);
    AddButtonVector("dpad", "dpad/up", "dpad/down", "dpad/left", "dpad/right");
}

bool Gamepad::InjectStick(std::string_view stick, Vector2 value) {
    // The axis names are built from this text, so other names are turned away first. The result
    // reports this check, not the outcome of the injections.
    if (stick != "leftStick" && stick != "rightStick") return false;
    std::string name(stick);
    InjectControl(name + "/x", value.x);
    InjectControl(name + "/y", value.y);
    return true;
}

}  // namespace engine::input
