// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Checks the scalar helpers in Mathf against small tables of worked values, covering range limits,
// wrapping, angles and tolerant comparison. The table tests share one row type of up to three
// inputs and a result; where a function takes two arguments, the third input stays 0 and is only
// printed. Text turns a row into a trace, so a failure inside a loop names the inputs that caused
// it.
struct Case3 {
    float a, b, c, expected;
};

std::string Text(const Case3& c) {
    return std::to_string(c.a) + ", " + std::to_string(c.b) + ", " + std::to_string(c.c);
}

TEST(MathfTest, ClampAndInterpolation) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // The factor is held to [0, 1], so 1.5 ends at 4 and -1 at 2, while LerpUnclamped runs on to 2
    // + 2 * 1.5 = 5.
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, -1), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // A reversed range still measures from its first end: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 9), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 2), 0.0f);  // empty range: no division by zero
}

TEST(MathfTest, MoveTowardsStopsOnTheTarget) {
    // Inputs are current, target and largest step. The step is a distance, so it is subtracted on
    // the way to -10, and 9.5 with a step of 1 lands on 10, not 10.5.
    const Case3 cases[] = {
        {0, 10, 3, 3}, {0, 10, 30, 10}, {0, -10, 3, -3}, {5, 5, 1, 5}, {9.5f, 10, 1, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Text(c));
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.a, c.b, c.c), c.expected);
    }
}

TEST(MathfTest, RepeatAndPingPongWrapIntoTheirRanges) {
    // Negative input wraps up from the far end: -1 with length 3 gives 2.
    const Case3 repeat[] = {
        {0, 3, 0, 0},  {1, 3, 0, 1},      {3, 3, 0, 0},      {4.5f, 3, 0, 1.5f}, {-1, 3, 0, 2},
        {-3, 3, 0, 0}, {370, 360, 0, 10}, {-1e-9f, 3, 0, 0}, {2, 0, 0, 0},  // no length: no
                                                                            // division by zero
    };
    for (const auto& c : repeat) {
        SCOPED_TRACE("Repeat " + Text(c));
        float r = Mathf::Repeat(c.a, c.b);
        EXPECT_NEAR(r, c.expected, 1e-5f);
        // The upper end is excluded. For -1e-9, simply adding the length would round to exactly 3
        // in float. A zero length is skipped because its result, 0, is not below 0.
        if (c.b > 0) {
            EXPECT_LT(r, c.b);
        }
    }
    // A full cycle is twice the length: with length 2, 3 is on the way back at 1, 4 is at 0 again,
    // and -1 mirrors to 1.
    const Case3 pingPong[] = {
        {0, 2, 0, 0}, {1, 2, 0, 1}, {2, 2, 0, 2},  {3, 2, 0, 1},
        {4, 2, 0, 0}, {5, 2, 0, 1}, {-1, 2, 0, 1}, {1, 0, 0, 0},
    };
    for (const auto& c : pingPong) {
        SCOPED_TRACE("PingPong " + Text(c));
        EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-5f);
    }
}

TEST(MathfTest, AnglesTakeTheShorterTurn) {
    // Results lie in (-180, 180], so an exact half turn reads +180 even when the target is -180.
    const Case3 delta[] = {
        {0, 90, 0, 90},   {350, 10, 0, 20},  {10, 350, 0, -20}, {0, 180, 0, 180},
        {0, 540, 0, 180}, {0, -180, 0, 180}, {720, 30, 0, 30},  {90, 90, 0, 0},
    };
    for (const auto& c : delta) {
        SCOPED_TRACE("DeltaAngle " + Text(c));
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f);
    }
    // The result is not wrapped: 350 + 20 * 0.5 stays 360. The factor is limited, so 2 stops at
    // 90.
    const Case3 lerp[] = {
        {350, 10, 0.5f, 360},
        {10, 350, 0.5f, 0},
        {350, 10, 1, 370},
        {0, 90, 2, 90},
    };
    for (const auto& c : lerp) {
        SCOPED_TRACE("LerpAngle " + Text(c));
        EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, c.c), c.expected, 1e-4f);
    }
    // When the step covers the whole remaining turn, the target comes back as given: 350 toward 10
    // by 30 yields 10, not 370.
    const Case3 move[] = {
        {350, 10, 5, 355},
        {10, 350, 5, 5},
        {350, 10, 30, 10},
        {0, 90, 10, 10},
    };
    for (const auto& c : move) {
        SCOPED_TRACE("MoveTowardsAngle " + Text(c));
        EXPECT_NEAR(Mathf::MoveTowardsAngle(c.a, c.b, c.c), c.expected, 1e-4f);
    }
}

TEST(MathfTest, ApproximatelyIsRelativeToSize) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // Near zero a relative tolerance alone would shrink to nothing, so a small absolute difference
    // must still pass.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-4f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(MathfTest, SignAndConversions) {
    EXPECT_EQ(Mathf::Sign(-3), -1.0f);
    // Zero counts as positive.
    EXPECT_EQ(Mathf::Sign(0), 1.0f);
    EXPECT_EQ(Mathf::Sign(2), 1.0f);
    EXPECT_NEAR(180 * Mathf::Deg2Rad, 3.14159265f, 1e-6f);
    EXPECT_NEAR(Mathf::PI * Mathf::Rad2Deg, 180.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
