// SPDX-License-Identifier: MIT
#include "engine/env/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::env {
namespace {

// Hours outside the day are clamped: negative values and NaN become midnight, and 24 or more
// becomes the last tick of the same date.
TEST(DateTimeTest, SplitsHoursIntoClockFields) {
    struct Case {
        double hours;
        int hour, minute, second, ticks;
    };
    // Ticks are ten-millionths of a second. For 23.999 the fraction is 59.94 minutes, then 56.4
    // seconds, which leaves 4,000,000 ticks.
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {6.5, 6, 30, 0, 0},
        // A clock set to 06:30:01 reads back exactly, although 1/3600 is inexact.
        {6 + 30 / 60.0 + 1 / 3600.0, 6, 30, 1, 0},
        {23.999, 23, 59, 56, 4'000'000},
        // The end of the day stays on the same date.
        {24, 23, 59, 59, 9'999'999},
        {-1, 0, 0, 0, 0},
        {25, 23, 59, 59, 9'999'999},
        {std::nan(""), 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        // The hours never move the date, so a leap day must come back unchanged even for 25 hours.
        DateTime t = DateTime::FromHours(2024, 2, 29, c.hours);
        EXPECT_EQ(t.year, 2024);
        EXPECT_EQ(t.month, 2);
        EXPECT_EQ(t.day, 29);
        EXPECT_EQ(t.hour, c.hour);
        EXPECT_EQ(t.minute, c.minute);
        EXPECT_EQ(t.second, c.second);
        EXPECT_EQ(t.ticks, c.ticks);
    }
}

TEST(DateTimeTest, IsoTextHasSevenFractionalDigits) {
    EXPECT_EQ((DateTime{2025, 3, 1, 14, 5, 9, 0}).ToIsoString(), "2025-03-01T14:05:09.0000000");
    EXPECT_EQ((DateTime{1, 12, 31, 23, 59, 59, 9'999'999}).ToIsoString(),
              "0001-12-31T23:59:59.9999999");
    // Ticks are padded on the left to seven digits; without the zeros 1234 ticks would read as a
    // much larger fraction.
    EXPECT_EQ((DateTime{2024, 2, 29, 0, 0, 0, 1234}).ToIsoString(), "2024-02-29T00:00:00.0001234");
}

}  // namespace
}  // namespace engine::env
