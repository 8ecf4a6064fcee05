// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/SmoothDamp.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Runs `seconds` of frames toward `target` and returns the last value; checks
// on the way that the value never passes the target.
float RunToward(float start, float target, float smoothTime, float maxSpeed, float seconds,
                float* velocityOut = nullptr) {
    float value = start;
    float velocity = 0;
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
        value = SmoothDamp(value, target, velocity, smoothTime, maxSpeed, kFrame);
        if (target > start) {
            EXPECT_LE(value, target) << "frame " << i;
        } else {
            EXPECT_GE(value, target) << "frame " << i;
        }
    }
    if (velocityOut) *velocityOut = velocity;
    return value;
}

TEST(SmoothDampTest, FollowsTheCriticallyDampedSpring) {
    // From rest the exact spring gives target + (start - target)(1 + wt)e^(-wt)
    // with w = 2 / smoothTime; at t = smoothTime that is 1 - 3/e^2 of the way.
    const float smoothTime = 0.3f;
    float value = RunToward(0, 10, smoothTime, kNoSpeedLimit, smoothTime);
    EXPECT_NEAR(value, 10.0f * (1.0f - 3.0f * std::exp(-2.0f)), 0.05f);
    float velocity = 0;
    value = RunToward(0, 10, smoothTime, kNoSpeedLimit, 3.0f, &velocity);
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    // Downward works the same.
    EXPECT_NEAR(RunToward(10, -5, smoothTime, kNoSpeedLimit, 3.0f), -5.0f, 1e-3f);
}

TEST(SmoothDampTest, MaxSpeedLimitsHowFarOneSecondGoes) {
    float value = RunToward(0, 100, 0.1f, 2.0f, 1.0f);
    EXPECT_LE(value, 2.0f + 1e-3f);
    EXPECT_GT(value, 1.5f);
}

TEST(SmoothDampTest, StepThatWouldPassTheTargetStopsOnIt) {
    // Fast toward the target: this step would carry the value well past it.
    float velocity = 100;
    float value = SmoothDamp(0, 1, velocity, 0.3f, kNoSpeedLimit, 0.1f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(velocity, 0.0f);
    // A long step from rest gets close without passing.
    velocity = 0;
    value = SmoothDamp(0, 1, velocity, 0.05f, kNoSpeedLimit, 2.0f);
    EXPECT_LE(value, 1.0f);
    EXPECT_NEAR(value, 1.0f, 1e-3f);
    // The same from above.
    velocity = -100;
    EXPECT_EQ(SmoothDamp(1, 0, velocity, 0.3f, kNoSpeedLimit, 0.1f), 0.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(SmoothDampTest, ZeroStepChangesNothing) {
    for (float current : {0.0f, 1.0f}) {
        float velocity = 3;
        EXPECT_EQ(SmoothDamp(current, 1, velocity, 0.3f, kNoSpeedLimit, 0.0f), current);
        EXPECT_EQ(velocity, 3.0f);
        Vector3 v3{1, 2, 3};
        EXPECT_EQ(SmoothDamp(Vector3{current, 0, 0}, Vector3{1, 0, 0}, v3, 0.3f, 5.0f, 0.0f),
                  (Vector3{current, 0, 0}));
        EXPECT_EQ(v3, (Vector3{1, 2, 3}));
    }
}

TEST(SmoothDampTest, ZeroSmoothTimeStillConvergesWithoutNaN) {
    float velocity = 0;
    float value = SmoothDamp(0, 4, velocity, 0.0f, kNoSpeedLimit, kFrame);
    EXPECT_NEAR(value, 4.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(velocity));
}

TEST(SmoothDampTest, AngleTakesTheShorterTurn) {
    struct Case {
        float from, to, end;
    };
    // 350 -> 10 rises through 360; 10 -> 350 falls through 0.
    const Case cases[] = {{350, 10, 370}, {10, 350, -10}, {0, 270, -90}, {30, 60, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        float angle = c.from;
        float velocity = 0;
        for (int i = 0; i < 300; ++i) {
            float next = SmoothDampAngle(angle, c.to, velocity, 0.2f, kNoSpeedLimit, kFrame);
            // Monotone toward the end of the shorter turn.
            if (c.end > c.from) {
                EXPECT_GE(next, angle);
            } else {
                EXPECT_LE(next, angle);
            }
            angle = next;
        }
        EXPECT_NEAR(angle, c.end, 1e-2f);
    }
}

TEST(SmoothDampTest, VectorsConvergeAndCapSpeedByLength) {
    Vector3 value{};
    Vector3 velocity{};
    const Vector3 target{10, 0, 10};
    for (int i = 0; i < 60; ++i) value = SmoothDamp(value, target, velocity, 0.05f, 1.0f, kFrame);
    // A per-axis cap would have gone sqrt(2) units.
    EXPECT_LE(value.Magnitude(), 1.0f + 1e-3f);
    EXPECT_NEAR(value.x, value.z, 1e-4f);  // straight toward the target

    Vector2 v2{5, -5};
    Vector2 vel2{};
    for (int i = 0; i < 600; ++i)
        v2 = SmoothDamp(v2, Vector2{1, 2}, vel2, 0.3f, kNoSpeedLimit, kFrame);
    EXPECT_NEAR(v2.x, 1.0f, 1e-3f);
    EXPECT_NEAR(v2.y, 2.0f, 1e-3f);

    // A step that would pass the target stops exactly on it.
    velocity = {100, 0, 100};
    EXPECT_EQ(SmoothDamp(Vector3{9, 0, 9}, target, velocity, 0.3f, kNoSpeedLimit, 0.1f), target);
    EXPECT_EQ(velocity, Vector3{});
}

}  // namespace
}  // namespace engine
