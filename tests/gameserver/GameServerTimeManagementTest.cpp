// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/multiplayer/GameServerManager.h"
#include "src/multiplayer/GameServerTimeManagement.h"

namespace Velmara3D::Multiplayer::GameServerManagement {
namespace {

// Drives a sky clock from server settings and checks what reaches it. The fixture puts the
// manager, which holds the settings, and the time driver on one runtime object and points the
// driver at the fixture's own sky. Tests change the settings or the hour, run DriveClock directly
// or through a runtime step, then read the clock. The first step writes both the day and the night
// factor; later ones write only that of the current range.
struct ClockFixture {
    engine::Runtime rt;
    engine::env::SkyTimeWeather sky;
    GameServerManager* manager = nullptr;
    GameServerTimeManagement* clock = nullptr;

    ClockFixture() {
        engine::Object* obj = rt.CreateObject("GameServerManager");
        manager = obj->AddComponent<GameServerManager>();
        clock = obj->AddComponent<GameServerTimeManagement>();
        clock->gameServerManager = manager;
        clock->environmentManager = [this] { return &sky; };
        manager->gameServerSettings.dayTimeLength = 30;
        manager->gameServerSettings.nightTimeLength = 10;
        manager->gameServerSettings.enableGameServerTimeSimulation = true;
        clock->enableGameServerTimeControl = true;
    }
};

TEST(GameServerTimeManagementTest, TheFirstStepSetsBothFactors) {
    for (double hours : {3.0, 12.0, 21.0}) {
        SCOPED_TRACE(hours);
        ClockFixture f;
        auto& clock = f.sky.Clock();
        ASSERT_TRUE(clock.SetTimeOfDay(hours));
        f.clock->DriveClock();
        EXPECT_EQ(clock.DayCycleMinutes(), 1);
        EXPECT_EQ(clock.DayLengthFactor(), 30);
        EXPECT_EQ(clock.NightLengthFactor(), 10);
    }
}

// A winter evening: the sun sets before the driver's day range ends, so the
// clock runs at its night pace while the driver still drives the day factor.
TEST(GameServerTimeManagementTest, TheFirstEveningRunsAtTheNightPace) {
    ClockFixture f;
    auto& clock = f.sky.Clock();
    ASSERT_TRUE(clock.SetDate(2025, 1, 15));
    const double sunset = clock.TodaysDaylight().sunsetHours;
    // Guards the premise: with sunset below 18.5 the clock is set to less than 18.6, after sunset
    // but still inside the driver's day range, which ends at 19.
    ASSERT_LT(sunset, 18.5);
    ASSERT_TRUE(clock.SetTimeOfDay(sunset + 0.1));
    f.clock->DriveClock();
    const double before = clock.TimeOfDay();
    clock.Advance(6);  // six real seconds of a 10-minute night: 0.24 hours
    // At the day factor of 30 the same six seconds would give 24 * 6 / 1800 = 0.08 hours, so 0.24
    // shows the night factor at work.
    EXPECT_NEAR(clock.TimeOfDay() - before, 24.0 * 6 / (10 * 60), 1e-6);
}

TEST(GameServerTimeManagementTest, DayRangeBoundsCountAsNight) {
    struct Case {
        double hours;
        bool day;
    } cases[] = {{0, false}, {5.99, false}, {6, false},  {6.01, true},
                 {12, true}, {18.99, true}, {19, false}, {23.5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        ClockFixture f;
        auto& clock = f.sky.Clock();
        f.clock->DriveClock();  // the first step sets both
        // 31 and 11 differ from the 30 and 10 of the first step, so the factors show which one the
        // second step wrote: 31 and 10 at 6.01, but 30 and 11 at exactly 6.
        f.manager->gameServerSettings.dayTimeLength = 31;
        f.manager->gameServerSettings.nightTimeLength = 11;
        ASSERT_TRUE(clock.SetTimeOfDay(c.hours));
        f.clock->DriveClock();
        EXPECT_EQ(clock.DayCycleMinutes(), 1);
        EXPECT_EQ(clock.DayLengthFactor(), c.day ? 31 : 30);
        EXPECT_EQ(clock.NightLengthFactor(), c.day ? 10 : 11);
    }
}

TEST(GameServerTimeManagementTest, FollowsSettingsChangedWhileRunningOnlyWhileControlIsOn) {
    ClockFixture f;
    f.sky.Clock().SetTimeOfDay(12);
    f.rt.Step(1.0 / 60);
    EXPECT_TRUE(f.sky.Clock().IsSimulating());
    f.manager->gameServerSettings.enableGameServerTimeSimulation = false;
    f.manager->gameServerSettings.dayTimeLength = 12;
    f.rt.Step(1.0 / 60);
    EXPECT_FALSE(f.sky.Clock().IsSimulating());
    // With simulation off the day factor still follows the settings; only the control switch below
    // ends that.
    EXPECT_EQ(f.sky.Clock().DayLengthFactor(), 12);
    EXPECT_EQ(f.clock->dayTimeLength, 12);
    f.clock->enableGameServerTimeControl = false;
    f.manager->gameServerSettings.dayTimeLength = 50;
    f.rt.Step(1.0 / 60);
    EXPECT_EQ(f.sky.Clock().DayLengthFactor(), 12);
}

TEST(GameServerTimeManagementTest, AZeroLengthKeepsThePaceAndWarnsOnce) {
    ClockFixture f;
    f.sky.Clock().SetTimeOfDay(12);
    f.manager->gameServerSettings.dayTimeLength = 0;  // a settings file without the key
    engine::ScopedLogCapture log;
    f.rt.StepFrames(3, 1.0 / 60);
    // The length was already 0 before the first frame, so the factor keeps its starting value of 1
    // and the fixture's 30 never reaches it.
    EXPECT_EQ(f.sky.Clock().DayLengthFactor(), 1);
    EXPECT_EQ(log.Count("[GameServerTimeManagement] The day length"), 1);
}

}  // namespace
}  // namespace Velmara3D::Multiplayer::GameServerManagement
