// SPDX-License-Identifier: MIT
#include "engine/env/SkyClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace engine::env {
namespace {

// A 24-minute day: one game hour per real minute while both factors are 1.
constexpr float kFastCycleMinutes = 24;
// A 24-minute cycle is 1440 real seconds for 24 game hours, so one game hour takes 60 seconds.
constexpr double kHourSeconds = 60;

// The fixture records every notice of one clock. The subscriptions are declared last and so are
// destroyed first, before the vectors their handlers write to.
class SkyClockTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(clock.SetDayCycleMinutes(kFastCycleMinutes));
        timeSub = clock.TimeChanged.Subscribe([this](TimeChangeCause c) { timeEvents.push_back(c); });
        seasonSub = clock.SeasonChanged.Subscribe([this](Season s) { seasonEvents.push_back(s); });
    }
    // Puts the clock at a starting moment and then drops the notices this caused, so a test sees
    // only what its own steps raise. The date and hours must be valid, with hours from 0 to 24.
    void SetMoment(int y, int m, int d, double hours) {
        ASSERT_TRUE(clock.SetDate(y, m, d));
        ASSERT_TRUE(clock.SetTimeOfDay(hours));
        timeEvents.clear();
        seasonEvents.clear();
    }
    void ExpectDate(int y, int m, int d) const {
        EXPECT_EQ(clock.Year(), y);
        EXPECT_EQ(clock.Month(), m);
        EXPECT_EQ(clock.Day(), d);
    }

    SkyClock clock;
    std::vector<TimeChangeCause> timeEvents;
    std::vector<Season> seasonEvents;
    Subscription timeSub, seasonSub;
};

// February is the interesting row: 2024 and 2000 go on to the 29th, while 2023 and 2100 go
// straight to March.
TEST_F(SkyClockTest, MidnightRollsTheDateOverMonthsYearsAndLeapDays) {
    struct Case {
        int y, m, d;      // the day before midnight
        int ny, nm, nd;   // the day after
    };
    const Case cases[] = {
        {2023, 1, 15, 2023, 1, 16},  {2023, 1, 31, 2023, 2, 1},   {2023, 4, 30, 2023, 5, 1},
        {2023, 2, 28, 2023, 3, 1},   {2024, 2, 28, 2024, 2, 29},  {2024, 2, 29, 2024, 3, 1},
        {2100, 2, 28, 2100, 3, 1},   {2000, 2, 28, 2000, 2, 29},  {2023, 12, 31, 2024, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        SetMoment(c.y, c.m, c.d, 23.5);
        // 23.5 plus one hour is 24.5, which becomes 0.5 on the next date.
        clock.Advance(kHourSeconds);  // 23:30 + 1 h
        ExpectDate(c.ny, c.nm, c.nd);
        EXPECT_NEAR(clock.TimeOfDay(), 0.5, 1e-9);
        // Crossing midnight adds no notice of its own; the whole tick raises one.
        EXPECT_EQ(timeEvents, std::vector<TimeChangeCause>{TimeChangeCause::Clock});
    }
}

TEST_F(SkyClockTest, OneLongTickWalksThroughSeveralDays) {
    SetMoment(2024, 2, 27, 12);
    // 4320 seconds are three full days, passing 28 and 29 February to reach 1 March at the same
    // hour.
    clock.Advance(3 * 24 * kHourSeconds);
    ExpectDate(2024, 3, 1);
    EXPECT_NEAR(clock.TimeOfDay(), 12, 1e-6);
    // Notices are raised per tick and not per day passed, so listeners must read the new date
    // instead of counting calls.
    EXPECT_EQ(timeEvents.size(), 1u);
    EXPECT_EQ(seasonEvents, std::vector<Season>{Season::Spring});
}

// A factor stretches its part of the day, so game hours are seconds / (60 * factor). From 01:00
// with a night factor of 0.5, 60 seconds give 2 hours; with a factor of 4, 120 seconds give half
// an hour.
TEST_F(SkyClockTest, LengthFactorsSetThePaceOfDayAndNight) {
    struct Case {
        double start;
        float dayFactor, nightFactor;
        double seconds, expected;
    };
    // The start times lie well inside day or night, so only one factor acts in each row. The third
    // row changes the night factor and must give the same noon result as the second.
    const Case cases[] = {
        {12, 1, 1, 60, 13},    // a cycle of 24 minutes: one hour a minute
        {12, 2, 1, 60, 12.5},  // days twice as long
        {12, 2, 0.25f, 60, 12.5},
        {1, 2, 0.5f, 60, 3},  // short nights run faster
        {1, 1, 4, 120, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.dayFactor << " " << c.nightFactor);
        SetMoment(2023, 1, 1, c.start);
        ASSERT_TRUE(clock.SetDayLengthFactor(c.dayFactor));
        ASSERT_TRUE(clock.SetNightLengthFactor(c.nightFactor));
        clock.Advance(c.seconds);
        EXPECT_NEAR(clock.TimeOfDay(), c.expected, 1e-9);
    }
}

TEST_F(SkyClockTest, TickAcrossSunsetSwitchesPaceAtSunset) {
    SetMoment(2023, 6, 21, 12);
    // Sunset depends on the date, so it is read after the date is set instead of being written
    // here as a number.
    double sunset = clock.TodaysDaylight().sunsetHours;
    ASSERT_TRUE(clock.SetTimeOfDay(sunset - 0.25));
    ASSERT_TRUE(clock.SetDayLengthFactor(1));
    ASSERT_TRUE(clock.SetNightLengthFactor(2));
    // 15 s of day pace reach sunset, the other 15 s run at half pace.
    clock.Advance(30);
    // A quarter hour before sunset takes 15 seconds. At night factor 2 an hour takes 120 seconds,
    // so the remaining 15 add 0.125 hours. Using one pace for the whole tick would miss this.
    EXPECT_NEAR(clock.TimeOfDay(), sunset + 0.125, 1e-9);
    EXPECT_FALSE(clock.IsDay());
}

TEST_F(SkyClockTest, RealTimeCycleAdvancesOneSecondPerSecond) {
    // 1440 minutes is a real day, so 90 seconds move the clock from 12:00:00 to 12:01:30.
    ASSERT_TRUE(clock.SetDayCycleMinutes(1440));
    SetMoment(2023, 1, 1, 12);
    clock.Advance(90);
    DateTime now = clock.Now();
    EXPECT_EQ(now.hour, 12);
    EXPECT_EQ(now.minute, 1);
    EXPECT_EQ(now.second, 30);
}

TEST_F(SkyClockTest, StandingClockKeepsItsTime) {
    SetMoment(2023, 12, 31, 23.5);
    clock.SetSimulating(false);
    clock.Advance(10 * kHourSeconds);
    ExpectDate(2023, 12, 31);
    // Compared exactly, since a stopped clock must not touch its time at all, not even by
    // rounding.
    EXPECT_EQ(clock.TimeOfDay(), 23.5);
    EXPECT_TRUE(timeEvents.empty());

    clock.SetSimulating(true);
    // Now the clock runs, so it is the elapsed time itself that is refused: negative, zero, NaN
    // and infinite values neither move the time nor raise a notice.
    for (double bad : {-5.0, 0.0, std::nan(""), HUGE_VAL}) clock.Advance(bad);
    EXPECT_EQ(clock.TimeOfDay(), 23.5);
    EXPECT_TRUE(timeEvents.empty());
}

TEST_F(SkyClockTest, EndOfDaySetByHandRollsOverOnTheNextTick) {
    // 24 is accepted as a time of day and belongs to the date that is ending. It reads as hour 23
    // until a tick carries it over, when 24 + 1 becomes 01:00 on 1 April.
    SetMoment(2023, 3, 31, 24);
    EXPECT_EQ(clock.Now().hour, 23);
    ExpectDate(2023, 3, 31);
    clock.Advance(kHourSeconds);
    ExpectDate(2023, 4, 1);
    EXPECT_NEAR(clock.TimeOfDay(), 1, 1e-9);
}

TEST_F(SkyClockTest, LastRepresentableDayHoldsAtItsEnd) {
    SetMoment(9999, 12, 31, 23);
    clock.Advance(5 * kHourSeconds);
    ExpectDate(9999, 12, 31);
    // There is no next date to roll to, so the time stops at 24 and the rest of the tick is
    // dropped.
    EXPECT_EQ(clock.TimeOfDay(), 24);
    timeEvents.clear();
    clock.Advance(kHourSeconds);
    // A clock held at the end no longer changes, so further ticks stay silent.
    EXPECT_TRUE(timeEvents.empty());
}

TEST_F(SkyClockTest, AbsurdTickEndsAfterBoundedWork) {
    SetMoment(2023, 1, 1, 0);
    // At 1440 seconds a day this would be hundreds of billions of days. Advance gives up part of
    // the time instead of walking through them all.
    clock.Advance(1e15);
    // Month and day are joined into one number, 101 being 1 January: the clock must have moved on,
    // yet still be within the starting year.
    EXPECT_GT(clock.Month() * 100 + clock.Day(), 101);
    EXPECT_EQ(clock.Year(), 2023);
}

TEST_F(SkyClockTest, SetClockAndSetMonthKeepTheDateValid) {
    SetMoment(2023, 3, 31, 0);
    ASSERT_TRUE(clock.SetClock(6, 30, 0));
    DateTime now = clock.Now();
    EXPECT_EQ((std::vector<int>{now.hour, now.minute, now.second}), (std::vector<int>{6, 30, 0}));
    // April has no 31st, so SetMonth lowers the day to the last one of the new month; in a leap
    // year 31 January becomes 29 February.
    ASSERT_TRUE(clock.SetMonth(4));
    ExpectDate(2023, 4, 30);
    ASSERT_TRUE(clock.SetDate(2024, 1, 31));
    ASSERT_TRUE(clock.SetMonth(2));
    ExpectDate(2024, 2, 29);
    ASSERT_TRUE(clock.SetDay(10));
    ExpectDate(2024, 2, 10);
}

// A setter given a bad value returns false and leaves the date, time, pace and latitude as they
// were.
TEST_F(SkyClockTest, RefusesInvalidInputAndChangesNothing) {
    struct Case {
        std::string name;
        std::function<bool(SkyClock&)> set;
    };
    const Case cases[] = {
        {"hour 25", [](SkyClock& c) { return c.SetTimeOfDay(25); }},
        {"hour -0.1", [](SkyClock& c) { return c.SetTimeOfDay(-0.1); }},
        {"hour NaN", [](SkyClock& c) { return c.SetTimeOfDay(std::nan("")); }},
        {"clock 24:00:00", [](SkyClock& c) { return c.SetClock(24, 0, 0); }},
        {"clock 06:60:00", [](SkyClock& c) { return c.SetClock(6, 60, 0); }},
        {"clock 06:00:60", [](SkyClock& c) { return c.SetClock(6, 0, 60); }},
        {"clock -1:00:00", [](SkyClock& c) { return c.SetClock(-1, 0, 0); }},
        {"date 2024-02-30", [](SkyClock& c) { return c.SetDate(2024, 2, 30); }},
        {"date 2023-02-29", [](SkyClock& c) { return c.SetDate(2023, 2, 29); }},
        {"date month 13", [](SkyClock& c) { return c.SetDate(2023, 13, 1); }},
        {"date year 0", [](SkyClock& c) { return c.SetDate(0, 1, 1); }},
        {"month 13", [](SkyClock& c) { return c.SetMonth(13); }},
        {"month 0", [](SkyClock& c) { return c.SetMonth(0); }},
        {"day 31 of April", [](SkyClock& c) { return c.SetDay(31); }},
        {"day 0", [](SkyClock& c) { return c.SetDay(0); }},
        {"cycle 0", [](SkyClock& c) { return c.SetDayCycleMinutes(0); }},
        {"cycle -5", [](SkyClock& c) { return c.SetDayCycleMinutes(-5); }},
        {"cycle inf", [](SkyClock& c) { return c.SetDayCycleMinutes(INFINITY); }},
        {"day factor 0", [](SkyClock& c) { return c.SetDayLengthFactor(0); }},
        {"day factor -12", [](SkyClock& c) { return c.SetDayLengthFactor(-12); }},
        {"night factor NaN", [](SkyClock& c) { return c.SetNightLengthFactor(std::nanf("")); }},
        {"latitude 91", [](SkyClock& c) { return c.SetLatitudeDegrees(91); }},
    };
    // April makes day 31 invalid: SetDay refuses such a day, unlike SetMonth, which shortens it.
    // The clock is not reset between rows, so a value that slipped through also fails the rows
    // after it.
    SetMoment(2023, 4, 10, 7.25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.set(clock));
        ExpectDate(2023, 4, 10);
        EXPECT_EQ(clock.TimeOfDay(), 7.25);
        EXPECT_EQ(clock.DayCycleMinutes(), kFastCycleMinutes);
        EXPECT_EQ(clock.DayLengthFactor(), 1);
        EXPECT_EQ(clock.NightLengthFactor(), 1);
        EXPECT_EQ(clock.Solar().LatitudeDegrees(), SolarModel::kDefaultLatitudeDegrees);
    }
    // Checked once after the loop, because no refused call may raise a notice.
    EXPECT_TRUE(timeEvents.empty());
    EXPECT_TRUE(seasonEvents.empty());
}

TEST_F(SkyClockTest, ReportsSetsClockMovesAndSeasonChangesOnce) {
    SetMoment(2023, 1, 10, 12);
    ASSERT_TRUE(clock.SetTimeOfDay(12));  // unchanged: no notice
    ASSERT_TRUE(clock.SetDate(2023, 1, 10));
    EXPECT_TRUE(timeEvents.empty());

    ASSERT_TRUE(clock.SetDay(11));
    // Jumping from January to June raises one season notice for the season reached; spring in
    // between is not reported.
    ASSERT_TRUE(clock.SetDate(2023, 6, 1));
    EXPECT_EQ(timeEvents, (std::vector<TimeChangeCause>{TimeChangeCause::Set, TimeChangeCause::Set}));
    EXPECT_EQ(seasonEvents, std::vector<Season>{Season::Summer});
    EXPECT_EQ(clock.CurrentSeason(), Season::Summer);

    // Moving south turns the northern summer into winter.
    ASSERT_TRUE(clock.SetLatitudeDegrees(-33));
    // The season depends on the hemisphere too, so a change of latitude alone can raise the notice
    // with the date still at 1 June.
    EXPECT_EQ(seasonEvents, (std::vector<Season>{Season::Summer, Season::Winter}));
}

}  // namespace
}  // namespace engine::env
