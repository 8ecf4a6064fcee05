// SPDX-License-Identifier: MIT
#pragma once
// A calendar date with a clock reading, as the sky clock reports it. A plain
// value; the clock has no time zone, so none is attached.

#include <cstdint>
#include <string>

namespace engine::env {

struct DateTime {
    // Fractions of a second are counted in ticks of 100 ns, so that a text
    // form with seven fractional digits is exact.
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerHour = 3600 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int ticks = 0;  // 0..kTicksPerSecond - 1

    constexpr bool operator==(const DateTime&) const = default;

    // Splits a time of day in hours into the clock fields, rounded to the
    // nearest tick. Hours outside 0..24 are clamped; 24 (the end of the day)
    // reads as the day's last tick, 23:59:59.9999999, so the date never moves.
    static DateTime FromHours(int year, int month, int day, double hours);

    // "yyyy-MM-ddTHH:mm:ss.fffffff", e.g. "2025-03-01T14:05:09.0000000".
    std::string ToIsoString() const;
};

}  // namespace engine::env
