// SPDX-License-Identifier: MIT
#include "engine/env/SkyState.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace engine::env {
namespace {

// A valid state caught in the middle of a weather transition. The leap day lets a test break the
// date by changing one field, and 18.75 and 0.25 are exact in binary, so they can be compared for
// equality.
SkyState Evening() {
    SkyState s;
    s.year = 2024;
    s.month = 2;
    s.day = 29;
    s.hours = 18.75;
    s.simulating = false;
    s.dayCycleMinutes = 1;
    s.dayLengthFactor = 30;
    s.nightLengthFactor = 10;
    s.weatherCurrent = "Clear";
    s.weatherTarget = "Rain";
    s.weatherBlend = 0.25f;
    s.weatherTransitionSeconds = 8;
    return s;
}

TEST(SkyStateTest, AStatePutIntoAnotherModelIsCapturedBackUnchanged) {
    SkyTimeWeather sky;
    ASSERT_TRUE(Evening().ApplyTo(sky));
    // The whole state is compared, so a field that Capture or ApplyTo forgets shows up here if its
    // value differs from the model's own.
    EXPECT_EQ(SkyState::Capture(sky), Evening());
    EXPECT_TRUE(sky.Weather().InTransition());

    SkyState rest = Evening();
    // Equal names with a blend of 1 describe weather at rest. It is applied over the running
    // transition, which must end and leave nothing behind.
    rest.weatherCurrent = rest.weatherTarget = "Snow";
    rest.weatherBlend = 1;
    ASSERT_TRUE(rest.ApplyTo(sky));
    EXPECT_EQ(SkyState::Capture(sky), rest);
    EXPECT_FALSE(sky.Weather().InTransition());
}

// A state from a peer is judged whole: one bad value and nothing changes.
TEST(SkyStateTest, AStateWithAValueTheModelRefusesChangesNothing) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing; each one spoils a
        // single field of a good state.
        void (*spoil)(SkyState&);
    } cases[] = {
        {"a day that does not exist", [](SkyState& s) { s.day = 30; }},
        {"month 13", [](SkyState& s) { s.month = 13; }},
        {"hours past 24", [](SkyState& s) { s.hours = 24.5; }},
        {"hours NaN", [](SkyState& s) { s.hours = std::numeric_limits<double>::quiet_NaN(); }},
        {"a cycle of 0", [](SkyState& s) { s.dayCycleMinutes = 0; }},
        {"a day factor of 0", [](SkyState& s) { s.dayLengthFactor = 0; }},
        {"a negative night factor", [](SkyState& s) { s.nightLengthFactor = -1; }},
        {"an infinite factor",
         [](SkyState& s) { s.dayLengthFactor = std::numeric_limits<float>::infinity(); }},
        {"a blend past 1", [](SkyState& s) { s.weatherBlend = 1.5f; }},
        {"a negative transition", [](SkyState& s) { s.weatherTransitionSeconds = -1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkyTimeWeather sky;
        // The model is new for each row, and its state is taken first to prove that the refused
        // state was not applied in part.
        const SkyState before = SkyState::Capture(sky);
        SkyState bad = Evening();
        c.spoil(bad);
        EXPECT_FALSE(bad.Valid());
        EXPECT_FALSE(bad.ApplyTo(sky));
        EXPECT_EQ(SkyState::Capture(sky), before);
    }
    // The unspoiled state is valid, so each refusal above comes from the one changed field.
    EXPECT_TRUE(Evening().Valid());
}

class WeatherRestoreTest : public testing::Test {
protected:
    void SetUp() override {
        weather.SetTypes({{"Clear"}, {"Rain"}});
        // The starting weather is set before subscribing, so its notices are not recorded and the
        // tests begin with an empty list.
        weather.SetImmediately({"Clear"});
        sub = weather.WeatherChanged.Subscribe([this](WeatherChange c) { events.push_back(c); });
    }
    WeatherSystem weather;
    std::vector<WeatherChange> events;
    Subscription sub;
};

TEST_F(WeatherRestoreTest, ATransitionIsTakenOverWhereItStands) {
    weather.Restore({"Clear"}, {"Rain"}, 0.4f);
    EXPECT_EQ(weather.Current().name, "Clear");
    EXPECT_EQ(weather.Target().name, "Rain");
    EXPECT_FLOAT_EQ(weather.Blend(), 0.4f);
    // Only the target is new here; the transition is still under way, so no finish is reported.
    EXPECT_EQ(events, std::vector<WeatherChange>{WeatherChange::TargetChanged});
    weather.Restore({"Clear"}, {"Rain"}, 0.5f);  // the same transition, further on
    EXPECT_FLOAT_EQ(weather.Blend(), 0.5f);
    EXPECT_EQ(events.size(), 1u) << "moving on is not a new target";
    // A full transition time is more than enough from a blend of 0.5, so the target becomes the
    // current weather.
    weather.Advance(weather.TransitionSeconds());
    EXPECT_EQ(weather.Current().name, "Rain");
    EXPECT_FALSE(weather.InTransition());
}

// When both names are equal there is nothing to blend, so even a blend of 0.3 counts as finished.
TEST_F(WeatherRestoreTest, AWeatherAtRestIsPutInPlaceAtOnce) {
    for (float blend : {1.0f, 0.3f}) {
        SCOPED_TRACE(blend);
        // Each round starts again from the other weather; otherwise the second restore would find
        // Rain in place and raise nothing.
        weather.SetImmediately({"Clear"});
        events.clear();
        weather.Restore({"Rain"}, {"Rain"}, blend);
        EXPECT_EQ(weather.Current().name, "Rain");
        EXPECT_FALSE(weather.InTransition());
        // Listeners hear of the new target first and of its completion second, within the same
        // call.
        EXPECT_EQ(events, (std::vector<WeatherChange>{WeatherChange::TargetChanged,
                                                      WeatherChange::TransitionFinished}));
    }
    events.clear();
    weather.Restore({"Rain"}, {"Rain"}, 1);
    EXPECT_TRUE(events.empty()) << "the weather in place changes nothing";
}

}  // namespace
}  // namespace engine::env
