// SPDX-License-Identifier: MIT
#pragma once
// A binding path "<Layout>/control/path", e.g. "<Keyboard>/f",
// "<Gamepad>/leftStick/x", "<HID::B9B-4012>/rz".

#include <optional>
#include <string>
#include <string_view>

namespace engine::input {

struct BindingPath {
    std::string layout;   // between the angle brackets, kept byte for byte
    std::string control;  // after the slash that follows '>'

    // None unless the text is '<', a non-empty layout, '>', '/', and a
    // non-empty control path.
    static std::optional<BindingPath> Parse(std::string_view text);
};

}  // namespace engine::input
