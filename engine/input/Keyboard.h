// SPDX-License-Identifier: MIT
#pragma once
// The keyboard: one button per key, named as bindings write them after
// "<Keyboard>/": letters "a".."z", digits "0".."9", "space", "enter",
// "escape", "backspace", "tab", "leftShift", "leftCtrl", "upArrow",
// "semicolon", "f1".."f12", "numpad0".."numpad9" and the rest of KeyNames().

#include <span>
#include <string_view>

#include "engine/input/InputDevice.h"

namespace engine::input {

class Keyboard : public InputDevice {
  public:
    Keyboard();

    // Every key name this layout has, in a fixed order.
    static std::span<const std::string_view> KeyNames();
    static bool HasKey(std::string_view key);

    // Presses (down) or releases a key by name; false for an unknown key.
    bool InjectKey(std::string_view key, bool down) {
        return InjectControl(key, down ? 1.0f : 0.0f);
    }
    bool Press(std::string_view key) { return InjectKey(key, true); }
    bool Release(std::string_view key) { return InjectKey(key, false); }

    bool IsPressed(std::string_view key) const;
    bool WasPressedThisFrame(std::string_view key) const;
    bool WasReleasedThisFrame(std::string_view key) const;
};

}  // namespace engine::input
