// SPDX-License-Identifier: MIT
#include "engine/env/DateTime.h"

#include <cmath>
#include <cstdio>

namespace engine::env {

// Rounds a fractional hour to whole ticks once and peels the clock fields off that one integer, so
// no minute or second can read 60, then prints the fields as zero-padded text.
DateTime DateTime::FromHours(int year, int month, int day, double hours) {
    if (!(hours > 0)) hours = 0;  // also catches NaN
    if (hours > 24) hours = 24;
    auto total = static_cast<std::int64_t>(std::llround(hours * kTicksPerHour));
    // Rounding can reach a full day from just under 24 as well; without the cap the hour would
    // read 24.
    if (total >= kTicksPerDay) total = kTicksPerDay - 1;

    DateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = static_cast<int>(total / kTicksPerHour);
    total %= kTicksPerHour;
    t.minute = static_cast<int>(total / (60 * kTicksPerSecond));
    total %= 60 * kTicksPerSecond;
    t.second = static_cast<int>(total / kTicksPerSecond);
    t.ticks = static_cast<int>(total % kTicksPerSecond);
    return t;
}

std::string DateTime::ToIsoString() const {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07d", year, month, day, hour,
                  minute, second, ticks);
    return text;
}

}  // namespace engine::env
