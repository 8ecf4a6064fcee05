// SPDX-License-Identifier: MIT
#include "engine/env/Season.h"

#include <gtest/gtest.h>

namespace engine::env {
namespace {

TEST(SeasonTest, MonthsMapToOppositeSeasonsInTheTwoHemispheres) {
    struct Case {
        int month;
        Season north, south;
    };
    // Seasons are whole months, with winter starting in December. Month 13 shows that a number
    // outside the year is not refused but falls into the winter group.
    const Case cases[] = {
        {12, Season::Winter, Season::Summer}, {1, Season::Winter, Season::Summer},
        {2, Season::Winter, Season::Summer},  {3, Season::Spring, Season::Autumn},
        {5, Season::Spring, Season::Autumn},  {6, Season::Summer, Season::Winter},
        {8, Season::Summer, Season::Winter},  {9, Season::Autumn, Season::Spring},
        {11, Season::Autumn, Season::Spring}, {13, Season::Winter, Season::Summer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        EXPECT_EQ(SeasonOfMonth(c.month, false), c.north);
        // The second argument selects the southern hemisphere, which swaps winter with summer and
        // spring with autumn.
        EXPECT_EQ(SeasonOfMonth(c.month, true), c.south);
    }
}

}  // namespace
}  // namespace engine::env
