// SPDX-License-Identifier: MIT
#include "engine/input/BindingPath.h"

namespace engine::input {

// Splits a binding path at its first '>' and copies both halves out of the view, so the result
// does not depend on the caller's text staying alive.
std::optional<BindingPath> BindingPath::Parse(std::string_view text) {
    if (text.size() < 4 || text.front() != '<') return std::nullopt;
    size_t close = text.find('>');
    if (close == std::string_view::npos || close == 1) return std::nullopt;
    if (close + 1 >= text.size() || text[close + 1] != '/') return std::nullopt;
    std::string_view control = text.substr(close + 2);
    // Inner slashes are kept: "<Gamepad>/leftStick/x" gives the control "leftStick/x".
    if (control.empty() || control.front() == '/' || control.back() == '/') return std::nullopt;
    return BindingPath{std::string(text.substr(1, close - 1)), std::string(control)};
}

}  // namespace engine::input
