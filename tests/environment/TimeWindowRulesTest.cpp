// SPDX-License-Identifier: MIT
#include "src/world/environment/TimeWindowRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Velmara3D::World::Environment {
namespace {

// Checks the window's rules as plain functions, without a window or a runtime. They turn hours
// into text, a network mode into rights, a day length into an entry of the speed list and a month
// into the day slider's maximum. Input outside the expected range gets a fixed answer: hours are
// held between 0 and 24, a missing speed gives -1 and an unknown month gives 31.
TEST(TimeWindowRulesTest, ConvertToTimeStringTruncatesToWholeMinutes) {
    // 23.999 hours are 1439.94 minutes, which are cut to 1439 and shown as 23:59; rounding would
    // give 24:00. NaN reads as midnight.
    struct Case {
        float hours;
        const char* text;
    } cases[] = {{7.5f, "07:30"}, {23.999f, "23:59"}, {0, "00:00"},      {12.25f, "12:15"},
                 {24, "24:00"},   {-1, "00:00"},      {30, "24:00"},     {NAN, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(ConvertToTimeString(c.hours), c.text) << c.hours;
}

struct RightsCase {
    const char* name;
    NetworkMode mode;
    bool inMultiplayer, cannotModify, weatherInteractable;
};

class RightsByNetworkMode : public ::testing::TestWithParam<RightsCase> {};

TEST_P(RightsByNetworkMode, FollowTheTable) {
    const RightsCase& c = GetParam();
    EXPECT_EQ(InMultiplayer(c.mode), c.inMultiplayer);
    EXPECT_EQ(CannotModify(c.mode), c.cannotModify);
    EXPECT_EQ(WeatherInteractable(c.mode), c.weatherInteractable);
    // Checked against the weather column because both answers agree in every mode.
    EXPECT_EQ(ShowsSinglePlayerObjects(c.mode), c.weatherInteractable);
}

// A multiplayer host counts as multiplayer yet keeps the host's controls, so one right cannot be
// derived from another.
INSTANTIATE_TEST_SUITE_P(
    Modes, RightsByNetworkMode,
    ::testing::Values(
        RightsCase{"Disconnected", NetworkMode::Disconnected, true, true, false},
        RightsCase{"MultiplayerClient", NetworkMode::MultiplayerClient, true, true, false},
        RightsCase{"MultiplayerServer", NetworkMode::MultiplayerServer, true, false, false},
        RightsCase{"SinglePlayerHost", NetworkMode::SinglePlayerHost, false, false, true},
        RightsCase{"MultiplayerHost", NetworkMode::MultiplayerHost, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeWindowRulesTest, SpeedIndexIsTheExactEntryAndNoneWhileTheClockStands) {
    const std::vector<float> speeds{0, 1, 60, 720};
    // The speed is 1440 divided by the day length in minutes: 1440 gives x1, 24 gives x60 and 2
    // gives x720.
    EXPECT_EQ(SpeedIndex(speeds, 1440, true), 1);
    EXPECT_EQ(SpeedIndex(speeds, 24, true), 2);
    EXPECT_EQ(SpeedIndex(speeds, 2, true), 3);
    // The list has a 0 entry, but a standing clock is not matched to it.
    EXPECT_EQ(SpeedIndex(speeds, 1440, false), -1) << "the clock stands";
    EXPECT_EQ(SpeedIndex(speeds, 100, true), -1) << "14.4 is not offered";
    EXPECT_EQ(SpeedIndex(speeds, 0, true), -1) << "a zero day length never divides";
    EXPECT_EQ(SpeedIndex({}, 1440, true), -1);
}

TEST(TimeWindowRulesTest, DaySliderMaximumPerMonth) {
    // February has 28 days in every year, since the function is given no year.
    const int expected[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(DaysOfMonthForSlider(m), expected[m - 1]) << m;
    EXPECT_EQ(DaysOfMonthForSlider(0), 31);
    EXPECT_EQ(DaysOfMonthForSlider(13), 31);
}

}  // namespace
}  // namespace Velmara3D::World::Environment
