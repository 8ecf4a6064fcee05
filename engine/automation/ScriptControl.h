// SPDX-License-Identifier: MIT
#pragma once
// The device control a script presses for a key or an input action, so that
// the press goes through the device like a person's would and every action
// bound to that control sees it.
//
// A key is the keyboard's button of that name (a keyboard is added when the
// input system has none). An action is pressed through the first control its
// bindings name (plain bindings first, then composite parts; only bindings
// of its asset's binding mask, when one is set) that a present
// device has; when no device has one, a device for the first binding that
// can be made is added: the standard keyboard, mouse, gamepad or
// touchscreen, or for any other layout a ScriptedDevice with that button.

#include <optional>
#include <string>

#include "engine/input/InputSystem.h"

namespace engine::automation {

struct ScriptControl {
    // Owned by the input system; compare by address before use, the device
    // may have been removed since.
    const input::InputDevice* device = nullptr;
    std::string control;  // leaf control name on the device ("space", "buttonSouth")
};

// The control, or nullopt with `why` set ("no input action \"Jump\"").
std::optional<ScriptControl> ResolveScriptControl(input::InputSystem& system,
                                                  const std::string& action, const std::string& key,
                                                  std::string* why);
// Sets the control's value if its device is still in `system`; false otherwise.
bool InjectScriptControl(input::InputSystem& system, const ScriptControl& control, float value);

}  // namespace engine::automation
