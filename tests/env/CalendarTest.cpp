// SPDX-License-Identifier: MIT
#include "engine/env/Calendar.h"

#include <gtest/gtest.h>

namespace engine::env {
namespace {

// Years divisible by 4 are leap years except century years, which also need to divide by 400: 1900
// and 2100 stay common, 2000 and 2400 do not.
TEST(CalendarTest, LeapYearsFollowTheCenturyRule) {
    struct Case {
        int year;
        bool leap;
    };
    for (Case c : {Case{2023, false}, Case{2024, true}, Case{1900, false}, Case{2000, true},
                   Case{2100, false}, Case{2400, true}}) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(IsLeapYear(c.year), c.leap);
    }
}

TEST(CalendarTest, MonthLengthsIncludeLeapFebruaryAndRejectBadMonths) {
    struct Case {
        int year, month, days;
    };
    // Months 0 and 13 give a length of 0, so a caller must check for that before using the result
    // as a day count.
    for (Case c : {Case{2023, 1, 31}, Case{2023, 2, 28}, Case{2024, 2, 29}, Case{1900, 2, 28},
                   Case{2023, 4, 30}, Case{2023, 12, 31}, Case{2023, 0, 0}, Case{2023, 13, 0}}) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        EXPECT_EQ(DaysInMonth(c.year, c.month), c.days);
    }
}

TEST(CalendarTest, ValidDatesAndDaysOfTheYear) {
    struct Case {
        int year, month, day;
        // Counted from zero: 1 March 2024 is 31 + 29 = 60, while 1 March 2023 is 59.
        int dayOfYear;  // -1: not a date
    };
    // Years run from 1 to kMaxYear inclusive; year 0 and the year after kMaxYear are refused like
    // a bad month or day.
    for (Case c : {Case{2023, 1, 1, 0}, Case{2023, 12, 31, 364}, Case{2024, 12, 31, 365},
                   Case{2024, 3, 1, 60}, Case{2023, 3, 1, 59}, Case{2024, 2, 29, 59},
                   Case{2023, 2, 29, -1}, Case{2024, 2, 30, -1}, Case{2023, 4, 31, -1},
                   Case{2023, 1, 0, -1}, Case{2023, 13, 1, -1}, Case{0, 1, 1, -1},
                   Case{kMaxYear, 12, 31, 364}, Case{kMaxYear + 1, 1, 1, -1}}) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        // One column drives both checks, so the validity test and the day number cannot disagree
        // about what a date is.
        EXPECT_EQ(IsValidDate(c.year, c.month, c.day), c.dayOfYear >= 0);
        EXPECT_EQ(DayOfYear(c.year, c.month, c.day), c.dayOfYear);
    }
}

}  // namespace
}  // namespace engine::env
