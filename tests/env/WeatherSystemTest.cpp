// SPDX-License-Identifier: MIT
#include "engine/env/WeatherSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine::env {
namespace {

// Drives a weather system through timed blends from a current to a target type and records the
// events it raises. The fixture starts each test settled on Clear with a 10-second transition, so
// seconds divided by ten give the blend. Setting a target begins or redirects a transition,
// Advance moves it on, and at blend 1 the target becomes current. The order of these four types in
// SetTypes fixes their indices, 0 to 3.
const WeatherType kClear{"Clear"}, kCloudy{"Cloudy"}, kRain{"Rain"}, kSnow{"Snow"};

class WeatherSystemTest : public testing::Test {
protected:
    void SetUp() override {
        weather.SetTypes({kClear, kCloudy, kRain, kSnow});
        weather.SetImmediately(kClear);
        ASSERT_TRUE(weather.SetTransitionSeconds(10));
        // Subscribing last keeps the events of the setup itself out of the list.
        sub = weather.WeatherChanged.Subscribe([this](WeatherChange c) { events.push_back(c); });
    }
    void ExpectState(const WeatherType& current, const WeatherType& target, float blend) const {
        EXPECT_EQ(weather.Current().name, current.name);
        EXPECT_EQ(weather.Target().name, target.name);
        EXPECT_NEAR(weather.Blend(), blend, 1e-6);
    }

    WeatherSystem weather;
    std::vector<WeatherChange> events;
    // Declared last, so it is destroyed before the vector its handler writes to.
    Subscription sub;
};

TEST_F(WeatherSystemTest, TransitionBlendsOverItsTimeThenSettles) {
    // A settled system reports the same type twice with blend 1, not 0.
    ExpectState(kClear, kClear, 1);
    ASSERT_TRUE(weather.SetTargetIndex(2));
    ExpectState(kClear, kRain, 0);
    EXPECT_TRUE(weather.InTransition());
    EXPECT_EQ(weather.TargetIndex(), 2);

    weather.Advance(2.5);
    ExpectState(kClear, kRain, 0.25f);
    weather.Advance(-1);  // time never runs back
    ExpectState(kClear, kRain, 0.25f);
    weather.Advance(7.5);
    ExpectState(kRain, kRain, 1);
    EXPECT_FALSE(weather.InTransition());
    // Time that passes after settling raises no further event, so the list stays at two.
    weather.Advance(5);
    EXPECT_EQ(events, (std::vector<WeatherChange>{WeatherChange::TargetChanged,
                                                  WeatherChange::TransitionFinished}));
}

TEST_F(WeatherSystemTest, NewTargetDuringTransitionKeepsTheSkyContinuous) {
    // Back to the weather in place: the same transition runs backwards.
    weather.SetTarget(kRain);
    weather.Advance(3);
    // At 0.3 towards Rain the roles swap and the blend becomes 1 - 0.3 = 0.7, which is the same
    // mix of sky.
    weather.SetTarget(kClear);
    ExpectState(kRain, kClear, 0.7f);
    weather.Advance(3);
    ExpectState(kClear, kClear, 1);

    // A third type starts afresh from the weather that dominates.
    weather.SetTarget(kRain);
    // At 0.6 Rain outweighs Clear, so Rain becomes the current type for the next blend.
    weather.Advance(6);
    weather.SetTarget(kSnow);
    ExpectState(kRain, kSnow, 0);
    // At 0.4 Snow is still the weaker part, so Rain stays current this time.
    weather.Advance(4);
    weather.SetTarget(kCloudy);
    ExpectState(kRain, kCloudy, 0);
}

TEST_F(WeatherSystemTest, RefusesIndicesOutsideTheListAndIgnoresTheSameTarget) {
    // Valid indices run from 0 to 3, so 4 is the first one past the end.
    for (int bad : {-1, 4, 100}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(weather.SetTargetIndex(bad));
    }
    weather.SetTarget(kClear);
    EXPECT_TRUE(events.empty());
    ExpectState(kClear, kClear, 1);

    for (float bad : {-1.0f, std::nanf(""), INFINITY}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(weather.SetTransitionSeconds(bad));
        EXPECT_EQ(weather.TransitionSeconds(), 10);
    }
}

TEST_F(WeatherSystemTest, UnlistedTargetHasIndexMinusOne) {
    // A type outside the list can still be a target and blends in as usual; just its index is
    // missing.
    weather.SetTarget(WeatherType{"Fog"});
    EXPECT_EQ(weather.TargetIndex(), -1);
    weather.Advance(10);
    EXPECT_EQ(weather.Current().name, "Fog");
    EXPECT_EQ(weather.IndexOf(kSnow), 3);
}

TEST_F(WeatherSystemTest, ZeroTransitionTimeSwitchesAtOnce) {
    ASSERT_TRUE(weather.SetTransitionSeconds(0));
    ASSERT_TRUE(weather.SetTargetIndex(3));
    // The switch completes inside SetTargetIndex, without an Advance, yet both events are still
    // raised in order.
    ExpectState(kSnow, kSnow, 1);
    EXPECT_EQ(events, (std::vector<WeatherChange>{WeatherChange::TargetChanged,
                                                  WeatherChange::TransitionFinished}));
}

}  // namespace
}  // namespace engine::env
