// SPDX-License-Identifier: MIT
#pragma once
// The room's date and time as the lobby list carries it ("game_time"), read
// into clock fields for the lobby's cells. Plain functions, any thread.

#include <optional>
#include <string>
#include <string_view>

#include "engine/env/DateTime.h"

namespace Velmara3D::Multiplayer::GameServerManagement {

// The text a JSON null "game_time" stands for: the earliest representable time.
inline constexpr const char* kEarliestServerTime = "0001-01-01T00:00:00.0000000";

// Reads "yyyy-MM-dd", then "T" or a space, then "HH:mm", optionally ":ss" and
// a fraction of up to seven digits, optionally "Z" or an offset "+HH:mm" /
// "-HH:mm" (ignored: the room's clock has no time zone). Nothing when the
// text has another form or a field is out of its calendar range.
std::optional<engine::env::DateTime> ParseServerTime(std::string_view text);

// "HH:mm" and "MM/dd" of a time, zero-padded.
std::string FormatClock(const engine::env::DateTime& t);
std::string FormatMonthDay(const engine::env::DateTime& t);

}  // namespace Velmara3D::Multiplayer::GameServerManagement
