// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/math/AnimationCurve.h"

namespace engine {
namespace {

// Evaluates animation curves at chosen times and compares them with values worked out by hand.
// Keys are written as time, value, incoming tangent and outgoing tangent, and a segment uses the
// outgoing tangent of its left key and the incoming one of its right key. After the shape of the
// segments come the factories, the wrap modes outside the keyed span, degenerate curves and the
// rules for adding and removing keys.
struct Sample {
    float time, expected;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) {
        SCOPED_TRACE("t = " + std::to_string(s.time));
        EXPECT_NEAR(curve.Evaluate(s.time), s.expected, 1e-5f);
    }
}

TEST(AnimationCurveTest, HermiteSegmentsHonourValuesAndTangents) {
    // Flat tangents: the smoothstep 3s^2 - 2s^3.
    AnimationCurve flat{{0, 0, 0, 0}, {1, 1, 0, 0}};
    // At 0.25 the formula gives 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    ExpectSamples(flat, {{0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}});
    // Slopes are per time unit: over a span of 2 a slope of 1 is a straight line.
    AnimationCurve straight{{0, 0, 1, 1}, {2, 2, 1, 1}};
    ExpectSamples(straight, {{0.5f, 0.5f}, {1, 1}, {1.5f, 1.5f}});
    // Three keys: each segment uses its own two keys.
    AnimationCurve tent{{0, 0, 0, 2}, {0.5f, 1, 2, -2}, {1, 0, -2, 0}};
    ExpectSamples(tent, {{0, 0}, {0.5f, 1}, {1, 0}});
    // Slope 2 over a span of 0.5 rises by exactly 1, so both sides are straight and mirror each
    // other, with 0.5 at either time.
    EXPECT_NEAR(tent.Evaluate(0.25f), tent.Evaluate(0.75f), 1e-6f);
}

TEST(AnimationCurveTest, LinearAndEaseInOutFactories) {
    ExpectSamples(AnimationCurve::Linear(0, 1, 1, 0), {{0, 1}, {0.25f, 0.75f}, {1, 0}});
    // The span is 2, so time 0.5 lies a quarter of the way in and gives the same 0.15625 as the
    // flat curve above.
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 2, 1), {{0, 0}, {1, 0.5f}, {0.5f, 0.15625f}});
    // Both ends fall on time 1, and since keys need distinct times only one remains.
    EXPECT_EQ(AnimationCurve::Linear(1, 5, 1, 7).Length(), 1);
}

TEST(AnimationCurveTest, ClampHoldsTheEndValues) {
    AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 30);
    ExpectSamples(curve, {{-5, 10}, {0.999f, 10}, {3.001f, 30}, {100, 30}});
}

TEST(AnimationCurveTest, LoopAndPingPongRepeatTheKeyedSpan) {
    AnimationCurve loop = AnimationCurve::Linear(1, 0, 3, 2);
    loop.preWrapMode = WrapMode::Loop;
    loop.postWrapMode = WrapMode::Loop;
    // The span runs from 1 to 3, so times repeat every 2: 1001.5 is 1000.5 past the start, which
    // leaves 0.5 and lands on time 1.5. Times before the start wrap the same way, so -0.5 also
    // lands on 1.5.
    ExpectSamples(loop, {{3.5f, 0.5f}, {4, 1}, {5, 0}, {0, 1}, {-0.5f, 0.5f}, {1001.5f, 0.5f}});

    AnimationCurve pingPong = AnimationCurve::Linear(1, 0, 3, 2);
    pingPong.preWrapMode = WrapMode::PingPong;
    pingPong.postWrapMode = WrapMode::PingPong;
    // Every second pass runs backwards: 3.5 is 0.5 past the end and reflects to 2.5, value 1.5.
    // After a full cycle of 4 the curve runs forwards again, so 5.5 lands on 1.5.
    ExpectSamples(pingPong, {{3.5f, 1.5f}, {4, 1}, {5, 0}, {5.5f, 0.5f}, {0, 1}, {0.5f, 0.5f}});

    // Pre and post are independent.
    AnimationCurve mixed = AnimationCurve::Linear(0, 0, 1, 1);
    mixed.postWrapMode = WrapMode::Loop;
    ExpectSamples(mixed, {{-0.5f, 0}, {1.25f, 0.25f}});
}

TEST(AnimationCurveTest, DegenerateCurves) {
    EXPECT_EQ(AnimationCurve{}.Evaluate(3), 0.0f);
    AnimationCurve single{{2, 7, 0, 0}};
    // A single key spans no time, so looping has no period to repeat and the key's value must hold
    // everywhere.
    single.postWrapMode = WrapMode::Loop;
    ExpectSamples(single, {{-1, 7}, {2, 7}, {50, 7}});
    AnimationCurve curve = AnimationCurve::Linear(0, 1, 1, 2);
    // NaN is neither before nor after a key; the result is the value of the first key.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
    // An infinite tangent makes the segment a step.
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step{{0, 1, 0, inf}, {1, 5, inf, 0}};
    // The left value holds right up to the next key and changes exactly at its time.
    ExpectSamples(step, {{0.5f, 1}, {0.99f, 1}, {1, 5}});
}

TEST(AnimationCurveTest, KeysStaySortedAndDistinct) {
    // The keys are given out of order and with time 1 twice, so the constructor has to sort them
    // and drop one.
    AnimationCurve curve{{2, 20, 0, 0}, {0, 0, 0, 0}, {1, 10, 0, 0}, {1, 99, 0, 0}};
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.Keys()[1].value, 10.0f);  // the first of the duplicates is kept
    // AddKey returns the index of the new key, or -1 when the time is already taken or is NaN,
    // which has no place in the order.
    EXPECT_EQ(curve.AddKey(1, 5), -1);
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 5), -1);
    // The new key lands between times 1 and 2, behind 0 and 1, so its index is 2.
    EXPECT_EQ(curve.AddKey(1.5f, 15), 2);
    EXPECT_EQ(curve.AddKey(-1, -10), 0);
    ASSERT_EQ(curve.Length(), 5);
    for (int i = 1; i < curve.Length(); ++i)
        EXPECT_LT(curve.Keys()[i - 1].time, curve.Keys()[i].time);
    EXPECT_TRUE(curve.RemoveKey(0));
    // Four keys remain after the removal, so 4 is the first index past the end.
    EXPECT_FALSE(curve.RemoveKey(4));
    EXPECT_FALSE(curve.RemoveKey(-1));
    EXPECT_EQ(curve.Keys().front().time, 0.0f);
}

}  // namespace
}  // namespace engine
