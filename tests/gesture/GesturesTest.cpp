// SPDX-License-Identifier: MIT
// The gesture functions over hand-made fingers: one table of finger moves,
// each row with the centre, drag, pinch and twist it must give.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gesture/Gestures.h"

namespace engine::gesture {
namespace {

Finger Moved(Vector2 from, Vector2 to, float scale = 1) {
    Finger f;
    f.startScreenPosition = f.lastScreenPosition = from;
    f.screenPosition = to;
    f.scale = scale;
    return f;
}

// A finger on a circle about (100, 100), from radius r0 at angle a0 (degrees)
// to radius r1 at angle a1.
Finger OnRing(float r0, float r1, float a0, float a1) {
    auto at = [](float r, float a) {
        const float rad = a * 3.14159265f / 180;
        return Vector2{100 + r * std::cos(rad), 100 + r * std::sin(rad)};
    };
    return Moved(at(r0, a0), at(r1, a1));
}

struct GestureCase {
    std::string name;
    std::vector<Finger> fingers;
    Vector2 center;
    Vector2 screenDelta;
    Vector2 scaledDelta;
    float pinchScale;
    float twistDegrees;
};

void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

class GestureTable : public ::testing::TestWithParam<GestureCase> {};

TEST_P(GestureTable, GivesCentreDragPinchAndTwist) {
    const GestureCase& c = GetParam();
    EXPECT_NEAR(ScreenCenter(c.fingers).x, c.center.x, 1e-4);
    EXPECT_NEAR(ScreenCenter(c.fingers).y, c.center.y, 1e-4);
    EXPECT_NEAR(ScreenDelta(c.fingers).x, c.screenDelta.x, 1e-4);
    EXPECT_NEAR(ScreenDelta(c.fingers).y, c.screenDelta.y, 1e-4);
    EXPECT_NEAR(ScaledDelta(c.fingers).x, c.scaledDelta.x, 1e-4);
    EXPECT_NEAR(ScaledDelta(c.fingers).y, c.scaledDelta.y, 1e-4);
    EXPECT_NEAR(PinchScale(c.fingers), c.pinchScale, 1e-4);
    EXPECT_NEAR(PinchRatio(c.fingers) * c.pinchScale, 1, 1e-4) << "ratio is the inverse";
    EXPECT_NEAR(TwistDegrees(c.fingers), c.twistDegrees, 1e-3);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Moves, GestureTable,
    ::testing::Values(
        //          name                                     fingers                                                         centre      screen delta scaled delta pinch twist
        GestureCase{"NoFingers",                             {},                                                             {0, 0},     {0, 0},     {0, 0},     1,    0},
        GestureCase{"OneFingerDrag",                         {Moved({100, 100}, {130, 90}, 0.5f)},                           {130, 90},  {30, -10},  {15, -5},   1,    0},
        GestureCase{"TwoFingersSpreadToTwice",               {Moved({90, 100}, {80, 100}), Moved({110, 100}, {120, 100})},   {100, 100}, {0, 0},     {0, 0},     2,    0},
        GestureCase{"TwoFingersComeTogetherToHalf",          {Moved({80, 100}, {90, 100}), Moved({120, 100}, {110, 100})},   {100, 100}, {0, 0},     {0, 0},     0.5f, 0},
        GestureCase{"TwoFingersMoveTogetherWithoutPinch",    {Moved({80, 100}, {90, 120}), Moved({120, 100}, {130, 120})},   {110, 120}, {10, 20},   {10, 20},   1,    0},
        GestureCase{"TwoFingersTurnQuarterCounterClockwise", {Moved({110, 100}, {100, 110}), Moved({90, 100}, {100, 90})},   {100, 100}, {0, 0},     {0, 0},     1,    90},
        GestureCase{"TwoFingersTurnClockwiseWhileMoving",    {Moved({110, 100}, {150, 40}), Moved({90, 100}, {150, 60})},    {150, 50},  {50, -50},  {50, -50},  1,    -90},
        GestureCase{"FingersOnOnePointHaveNoPinchOrTwist",   {Moved({100, 100}, {100, 100}), Moved({100, 100}, {100, 100})}, {100, 100}, {0, 0},     {0, 0},     1,    0},
        GestureCase{"ThreeFingersSpreadByHalfAndTurn",       {OnRing(10, 15, 0, 30), OnRing(10, 15, 120, 150),
                                                              OnRing(10, 15, 240, 270)},                                     {100, 100}, {0, 0},     {0, 0},     1.5f, 30}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(PinchTest, TheWheelActsAsAPinch) {
    // No finger: the wheel alone; a notch away from the user zooms in.
    EXPECT_FLOAT_EQ(PinchScale({}, 0.1f, 1), 1.1f);
    EXPECT_FLOAT_EQ(PinchRatio({}, 0.1f, 1), 1 / 1.1f);
    EXPECT_FLOAT_EQ(PinchScale({}, 0.1f, -2), 1 / (1.1f * 1.1f));
    // Without a sensitivity the wheel is left out, and a meaningless one too.
    EXPECT_FLOAT_EQ(PinchScale({}, 0, 3), 1);
    EXPECT_FLOAT_EQ(PinchScale({}, -1, 3), 1);
    // With fingers the two multiply.
    std::vector<Finger> spread{Moved({90, 0}, {80, 0}), Moved({110, 0}, {120, 0})};
    EXPECT_FLOAT_EQ(PinchScale(spread, 0.1f, 1), 2 * 1.1f);
    // Without a current gesture system the wheel reads as still.
    EXPECT_FLOAT_EQ(PinchScaleWithWheel(spread, 0.1f), 2);
    EXPECT_FLOAT_EQ(PinchRatioWithWheel(spread, 0.1f), 0.5f);
}

}  // namespace
}  // namespace engine::gesture
