// SPDX-License-Identifier: MIT
#include "src/world/environment/SkyLighting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Velmara3D::World::Environment {
namespace {

// Checks the colours and light direction computed for a given solar time, hour and degree of
// overcast. ComputeSkyLook takes these three as plain numbers, OvercastOf turns a weather name
// into the third, and SkyLookOf reads them from a live sky model. Colours are judged by the mean
// of their channels or by blue against red, so the tests fix relations and bounds, not exact
// shades.
float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }

// Solar time alone cannot tell morning from evening: 0.72 belongs to both 9 and 15 o'clock here,
// so the hour is given as well.
struct HourCase {
    const char* name;
    double solarTime, hours;
    bool bright;  // the sky is a day sky
};

class SkyLookByHour : public ::testing::TestWithParam<HourCase> {};

TEST_P(SkyLookByHour, DaySkyIsBrightAndNightSkyIsDark) {
    const HourCase& c = GetParam();
    SkyLook look = ComputeSkyLook(c.solarTime, c.hours, 0);
    if (c.bright) {
        EXPECT_GT(Brightness(look.sky), 0.5f);
        EXPECT_GT(Brightness(look.lightColor), 0.5f);
        // The direction is the way the light travels, so a negative y points down.
        EXPECT_LT(look.lightDirection.y, 0) << "the sun shines downwards";
    } else {
        EXPECT_LT(Brightness(look.sky), 0.08f);
        EXPECT_LT(Brightness(look.lightColor), 0.2f);
        EXPECT_LT(Brightness(look.ambient), 0.12f);
        EXPECT_LT(look.lightDirection.y, 0) << "the moonlight still comes from above";
    }
    // The direction must be a unit vector by day and by night.
    EXPECT_NEAR(look.lightDirection.Magnitude(), 1, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Hours, SkyLookByHour,
    ::testing::Values(HourCase{"Noon", 0.9, 12, true}, HourCase{"Morning", 0.72, 9, true},
                      HourCase{"Evening", 0.72, 15, true}, HourCase{"Midnight", 0.1, 0, false},
                      HourCase{"TwentyTwo", 0.2, 22, false},
                      HourCase{"SolarTimeBelowZero", -3, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkyLookTest, SunRisesInTheEastStandsNearSouthAtNoonAndSetsInTheWest) {
    // The light travels away from the sun: westwards (-x) in the morning.
    EXPECT_LT(ComputeSkyLook(0.6, 8, 0).lightDirection.x, -0.3f);
    // The afternoon mirrors the morning: same solar time, opposite x.
    EXPECT_GT(ComputeSkyLook(0.6, 16, 0).lightDirection.x, 0.3f);
    SkyLook noon = ComputeSkyLook(0.9, 12, 0);
    EXPECT_GT(noon.lightDirection.z, 0) << "from the south towards the north";
    EXPECT_GT(noon.lightDirection.x, 0) << "the avenue runs a little off north-south";
    EXPECT_LT(noon.lightDirection.x, noon.lightDirection.z);
}

TEST(SkyLookTest, LowSunIsWarmerThanHighSun) {
    SkyLook low = ComputeSkyLook(0.55, 7, 0);
    SkyLook high = ComputeSkyLook(0.95, 12, 0);
    // The ratio of blue to red measures warmth independently of brightness, so a dimmer low sun
    // does not distort the comparison.
    EXPECT_LT(low.lightColor.b / low.lightColor.r, high.lightColor.b / high.lightColor.r);
    EXPECT_LT(low.sky.b / low.sky.r, high.sky.b / high.sky.r);
}

TEST(SkyLookTest, OvercastWeatherGreysTheSkyAndSoftensTheSun) {
    SkyLook clear = ComputeSkyLook(0.9, 12, OvercastOf("Clear"));
    SkyLook rain = ComputeSkyLook(0.9, 12, OvercastOf("Rain"));
    EXPECT_LT(Brightness(rain.lightColor), Brightness(clear.lightColor));
    // Blue minus red shrinks towards 0 as a colour turns grey.
    EXPECT_LT(rain.sky.b - rain.sky.r, clear.sky.b - clear.sky.r);
    EXPECT_EQ(OvercastOf("Clear"), 0);
    // The name is matched regardless of case and within a longer text.
    EXPECT_GT(OvercastOf("heavy SNOW"), 0.5f);
    EXPECT_GT(OvercastOf("Thunderstorm"), OvercastOf("Cloudy"));
}

TEST(SkyLookTest, FollowsTheModelsClockAndWeatherBlend) {
    engine::env::SkyTimeWeather sky;
    ASSERT_TRUE(sky.Clock().SetTimeOfDay(22));
    EXPECT_LT(Brightness(SkyLookOf(sky).sky), 0.08f);
    ASSERT_TRUE(sky.Clock().SetTimeOfDay(12));
    float clear = Brightness(SkyLookOf(sky).lightColor);
    sky.Weather().SetTarget({"Rain"});
    // Half the transition time gives an even blend; the full time added later overshoots the end,
    // so Rain is surely complete.
    sky.Weather().Advance(sky.Weather().TransitionSeconds() / 2);
    float half = Brightness(SkyLookOf(sky).lightColor);
    sky.Weather().Advance(sky.Weather().TransitionSeconds());
    float rain = Brightness(SkyLookOf(sky).lightColor);
    // A light strictly between the two shows that the look follows the blend and does not jump
    // with the target.
    EXPECT_GT(clear, half);
    EXPECT_GT(half, rain);
}

}  // namespace
}  // namespace Velmara3D::World::Environment
