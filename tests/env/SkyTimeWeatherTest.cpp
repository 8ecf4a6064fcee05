// SPDX-License-Identifier: MIT
#include "engine/env/SkyTimeWeather.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::env {
namespace {

// Checks the sky object that joins a clock, a weather system, a camera list, quality presets and a
// cloud speed. One Tick in real seconds drives both the clock and the weather, which are otherwise
// set up through Clock() and Weather(). Setters that refuse a value return false and leave the
// earlier one in place. Exceptions thrown by event handlers end in the sink given to
// SetHandlerErrorSink, in the order the events were raised.
TEST(SkyTimeWeatherTest, TickDrivesClockAndWeatherAndWeatherRunsWhileTheClockStands) {
    SkyTimeWeather sky;
    ASSERT_TRUE(sky.Clock().SetDayCycleMinutes(24));
    ASSERT_TRUE(sky.Clock().SetTimeOfDay(12));
    sky.Weather().SetTypes({{"Clear"}, {"Rain"}});
    sky.Weather().SetImmediately({"Clear"});
    ASSERT_TRUE(sky.Weather().SetTransitionSeconds(120));
    ASSERT_TRUE(sky.Weather().SetTargetIndex(1));

    // A 24-minute day makes 60 s one clock hour, so 12 becomes 13, and 60 of the 120 transition
    // seconds give a blend of 0.5.
    sky.Tick(60);
    EXPECT_NEAR(sky.Clock().TimeOfDay(), 13, 1e-9);
    EXPECT_NEAR(sky.Weather().Blend(), 0.5f, 1e-6);

    // The clock stays at 13, while these 60 s complete the 120 s transition and make Rain current.
    sky.Clock().SetSimulating(false);
    sky.Tick(60);
    EXPECT_NEAR(sky.Clock().TimeOfDay(), 13, 1e-9);
    EXPECT_EQ(sky.Weather().Current().name, "Rain");

    for (double bad : {-1.0, std::nan(""), -HUGE_VAL}) sky.Tick(bad);
    EXPECT_NEAR(sky.Clock().TimeOfDay(), 13, 1e-9);
}

TEST(SkyTimeWeatherTest, CamerasAreListedOnceInRegistrationOrder) {
    SkyTimeWeather sky;
    sky.SetMainCamera({7});
    EXPECT_EQ(sky.MainCamera(), CameraHandle{7});
    EXPECT_TRUE(sky.AddCamera({3}));
    EXPECT_TRUE(sky.AddCamera({1}));
    EXPECT_FALSE(sky.AddCamera({3}));
    // A default handle counts as no camera and is refused like a duplicate.
    EXPECT_FALSE(sky.AddCamera({}));
    EXPECT_EQ(sky.AdditionalCameras(), (std::vector<CameraHandle>{{3}, {1}}));
    EXPECT_TRUE(sky.RemoveCamera({3}));
    EXPECT_FALSE(sky.RemoveCamera({3}));
    EXPECT_EQ(sky.AdditionalCameras(), (std::vector<CameraHandle>{{1}}));
}

TEST(SkyTimeWeatherTest, QualityIndexStaysInsideThePresetList) {
    SkyTimeWeather sky;
    EXPECT_EQ(sky.QualityIndex(), -1);
    // Without presets the index is -1, and even 0 lies outside the list.
    EXPECT_FALSE(sky.SetQualityIndex(0));
    sky.SetQualityPresets({"Low", "Medium", "High"});
    // The first non-empty list moves the index from -1 to 0.
    EXPECT_EQ(sky.QualityIndex(), 0);
    EXPECT_TRUE(sky.SetQualityIndex(2));
    for (int bad : {-1, 3}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(sky.SetQualityIndex(bad));
        EXPECT_EQ(sky.QualityIndex(), 2);
    }
    // Index 2 still exists in the longer list, so the choice survives; a one-entry list no longer
    // has it and falls back to 0.
    sky.SetQualityPresets({"Low", "Medium", "High", "Ultra"});
    EXPECT_EQ(sky.QualityIndex(), 2);
    sky.SetQualityPresets({"Only"});
    EXPECT_EQ(sky.QualityIndex(), 0);
    sky.SetQualityPresets({});
    EXPECT_EQ(sky.QualityIndex(), -1);
}

TEST(SkyTimeWeatherTest, CloudSpeedRefusesNonFiniteValues) {
    SkyTimeWeather sky;
    EXPECT_TRUE(sky.SetCloudTravelSpeed(0.25f));
    EXPECT_FALSE(sky.SetCloudTravelSpeed(std::nanf("")));
    EXPECT_FALSE(sky.SetCloudTravelSpeed(INFINITY));
    EXPECT_EQ(sky.CloudTravelSpeed(), 0.25f);
}

TEST(SkyTimeWeatherTest, ThrowingHandlersReachTheErrorSinkNotTheFrame) {
    SkyTimeWeather sky;
    std::vector<std::string> errors;
    sky.SetHandlerErrorSink([&](std::string_view what) { errors.emplace_back(what); });
    auto t = sky.Clock().TimeChanged.Subscribe(
        [](TimeChangeCause) { throw std::runtime_error("time"); });
    auto s = sky.Clock().SeasonChanged.Subscribe([](Season) { throw std::runtime_error("season"); });
    auto w = sky.Weather().WeatherChanged.Subscribe(
        [](WeatherChange) { throw std::runtime_error("weather"); });
    // One second is well inside the 60 s tick below, so that tick is sure to raise the final
    // weather event.
    ASSERT_TRUE(sky.Weather().SetTransitionSeconds(1));
    sky.Weather().SetTarget({"Rain"});
    // 2023 is no leap year, so the midnight after the 28th leads straight into March and a new
    // season.
    ASSERT_TRUE(sky.Clock().SetDate(2023, 2, 28));
    ASSERT_TRUE(sky.Clock().SetTimeOfDay(23.99));
    EXPECT_NO_THROW(sky.Tick(60));  // rolls into March and finishes the rain
    // Target set, date set, time set, then the tick: clock, season, weather done.
    EXPECT_EQ(errors, (std::vector<std::string>{"weather", "time", "time", "time", "season",
                                                "weather"}));
}

}  // namespace
}  // namespace engine::env
