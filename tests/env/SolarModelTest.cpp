// SPDX-License-Identifier: MIT
#include "engine/env/SolarModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::env {
namespace {

// The model's declination crosses zero on day 81 (22 March), a couple of
// days after the true equinox; close enough for a sky.
constexpr int kMarchEquinox = 81;
constexpr int kJuneSolstice = 171;   // 21 June
// 21 December when 1 January is day 0: 1 December is then day 334.
constexpr int kDecemberSolstice = 354;

// Feeds the hours from DaylightOn back into SolarTime, so the two calculations must agree on where
// the day begins and ends.
TEST(SolarModelTest, SolarTimeCrossesTheSwitchExactlyAtSunriseAndSunset) {
    struct Case {
        double latitude, dayNightSwitch;
        int dayOfYear;
    };
    // The cases mix both hemispheres, the equator and switch values off 0.5, at latitudes where
    // the sun does rise and set.
    for (Case c : {Case{30, 0.5, 0}, Case{30, 0.45, kJuneSolstice}, Case{-45, 0.5, 200},
                   Case{60, 0.55, kDecemberSolstice}, Case{0, 0.5, kMarchEquinox}}) {
        SCOPED_TRACE(testing::Message() << c.latitude << " " << c.dayNightSwitch << " "
                                        << c.dayOfYear);
        SolarModel sun;
        ASSERT_TRUE(sun.SetLatitudeDegrees(c.latitude));
        ASSERT_TRUE(sun.SetDayNightSwitch(c.dayNightSwitch));
        Daylight light = sun.DaylightOn(c.dayOfYear);
        // Sunrise 0 or sunset 24 would mean a day without a crossing, and the checks below would
        // then mean nothing.
        ASSERT_GT(light.sunriseHours, 0);
        ASSERT_LT(light.sunsetHours, 24);
        // Daylight is symmetric about noon: a sunrise at 5 pairs with a sunset at 19.
        EXPECT_NEAR(light.sunriseHours + light.sunsetHours, 24, 1e-9);
        EXPECT_NEAR(sun.SolarTime(c.dayOfYear, light.sunriseHours), c.dayNightSwitch, 1e-9);
        EXPECT_NEAR(sun.SolarTime(c.dayOfYear, light.sunsetHours), c.dayNightSwitch, 1e-9);
        EXPECT_TRUE(sun.IsDay(c.dayOfYear, 12));
        EXPECT_FALSE(sun.IsDay(c.dayOfYear, 0));
        // 0.01 hours is 36 seconds, so IsDay has to flip right at the computed sunrise.
        EXPECT_FALSE(sun.IsDay(c.dayOfYear, light.sunriseHours - 0.01));
        EXPECT_TRUE(sun.IsDay(c.dayOfYear, light.sunriseHours + 0.01));
    }
}

TEST(SolarModelTest, SummerDaysAreLongerInTheirOwnHemisphere) {
    auto dayLength = [](double latitude, int dayOfYear) {
        SolarModel sun;
        // The result goes unchecked because ASSERT_TRUE cannot be used in a lambda that returns a
        // value.
        sun.SetLatitudeDegrees(latitude);
        Daylight light = sun.DaylightOn(dayOfYear);
        return light.sunsetHours - light.sunriseHours;
    };
    // The usual sunrise equation gives about 13.9 hours here and 10.1 in December, so both bounds
    // leave some slack.
    EXPECT_GT(dayLength(30, kJuneSolstice), 13.5);
    EXPECT_LT(dayLength(30, kDecemberSolstice), 10.5);
    // June is winter in the south, hence the same bound as for +30 degrees in December.
    EXPECT_LT(dayLength(-30, kJuneSolstice), 10.5);
    // With the declination near zero the day lasts about 12 hours at either latitude; 0.05 hours
    // allows three minutes.
    EXPECT_NEAR(dayLength(0, kMarchEquinox), 12, 0.05);
    EXPECT_NEAR(dayLength(45, kMarchEquinox), 12, 0.05);
}

// Sunrise 0 with sunset 24 stands for a sun that stays up, and 24 with 24 for one that never
// rises.
TEST(SolarModelTest, PolarDayAndPolarNightHaveNoCrossing) {
    struct Case {
        double latitude;
        int dayOfYear;
        double sunrise, sunset;
    };
    for (Case c : {Case{80, kJuneSolstice, 0, 24}, Case{80, kDecemberSolstice, 24, 24},
                   Case{90, kJuneSolstice, 0, 24}, Case{-90, kJuneSolstice, 24, 24}}) {
        SCOPED_TRACE(testing::Message() << c.latitude << " " << c.dayOfYear);
        SolarModel sun;
        ASSERT_TRUE(sun.SetLatitudeDegrees(c.latitude));
        Daylight light = sun.DaylightOn(c.dayOfYear);
        EXPECT_EQ(light.sunriseHours, c.sunrise);
        EXPECT_EQ(light.sunsetHours, c.sunset);
        // Midnight and noon get the same answer, since nothing changes during such a day.
        EXPECT_EQ(sun.IsDay(c.dayOfYear, 0), c.sunrise == 0);
        EXPECT_EQ(sun.IsDay(c.dayOfYear, 12), c.sunrise == 0);
    }
}

TEST(SolarModelTest, RefusesOutOfRangeSettingsAndKeepsTheOldValue) {
    SolarModel sun;
    // NaN compares false with every bound, so a check for "too small or too large" alone would let
    // it through.
    for (double bad : {90.001, -90.001, std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(sun.SetLatitudeDegrees(bad));
        EXPECT_EQ(sun.LatitudeDegrees(), SolarModel::kDefaultLatitudeDegrees);
    }
    for (double bad : {-0.01, 1.01, std::nan("")}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(sun.SetDayNightSwitch(bad));
        EXPECT_EQ(sun.DayNightSwitch(), SolarModel::kDefaultDayNightSwitch);
    }
    // The limits themselves are accepted.
    EXPECT_TRUE(sun.SetLatitudeDegrees(-90));
    EXPECT_TRUE(sun.SetDayNightSwitch(1));
}

}  // namespace
}  // namespace engine::env
