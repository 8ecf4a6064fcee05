// SPDX-License-Identifier: MIT
#pragma once
// The port box of the multiplayer page read as a port. Plain function.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Velmara3D::UI::Menu {

// The fixed texts of the box shown for a port that cannot be used.
inline constexpr const char* kBadPortContent = "端口格式不正确。";
inline constexpr const char* kBadPortTitle = "提示";

// Decimal digits (spaces around them allowed, one leading "+") of a number
// from 0 to 65535; nothing for an empty text, anything else, or a number
// outside that range.
std::optional<uint16_t> ParsePort(std::string_view text);

}  // namespace Velmara3D::UI::Menu
