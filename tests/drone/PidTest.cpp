// SPDX-License-Identifier: MIT
// The angle helpers and the two PID controllers of the flight cascade.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "src/drone/Pid.h"
#include "src/drone/Utility.h"

namespace {

using namespace Tolvik::VavodIdudazore;

// The name becomes the suffix of the test's name through the lambda below, so it must be unique in
// the list and made of letters, digits or underscores.
struct AngleCase {
    const char* name;
    float in;
    float inferiorized;
};

class InferiorizeTest : public ::testing::TestWithParam<AngleCase> {};

// Utility and Pid each have their own wrap, and both must give the same result for every case.
TEST_P(InferiorizeTest, WrapsIntoHalfTurns) {
    EXPECT_FLOAT_EQ(Utility::Inferiorize(GetParam().in), GetParam().inferiorized);
    EXPECT_FLOAT_EQ(Pid::Inferiorize(GetParam().in), GetParam().inferiorized);
}

// Whole turns are taken off until the angle lies between -180 and 180, and both ends are kept as
// they are. A half turn reached from outside lands on the opposite end: 540 less two turns is
// -180, and -540 plus two turns is 180. Likewise 3610 less ten turns is 10.
INSTANTIATE_TEST_SUITE_P(Angles, InferiorizeTest,
                         ::testing::Values(AngleCase{"FiveFortyGivesMinusOneEighty", 540, -180},
                                           AngleCase{"OneEightyOneGivesMinusOneSeventyNine", 181, -179},
                                           AngleCase{"ThreeSeventyGivesTen", 370, 10},
                                           AngleCase{"OneEightyStays", 180, 180},
                                           AngleCase{"MinusOneEightyStays", -180, -180},
                                           AngleCase{"MinusOneEightyOneGivesOneSeventyNine", -181, 179},
                                           AngleCase{"MinusFiveFortyGivesOneEighty", -540, 180},
                                           AngleCase{"ManyTurnsComeBack", 3610, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// Taking a turn off infinity leaves infinity, so a wrap by repeated subtraction would never finish
// on it. These inputs have to come back unchanged.
TEST(InferiorizeTest, LeavesInfinityAndNaNAlone) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Utility::Inferiorize(inf), inf);
    EXPECT_EQ(Utility::Inferiorize(-inf), -inf);
    EXPECT_TRUE(std::isnan(Utility::Inferiorize(std::numeric_limits<float>::quiet_NaN())));
}

// Only whole turns are removed and the sign stays, so -370 becomes -10 and not 350. The vector
// form does the same on each axis, where -725 gives -5.
TEST(NormalizeAngleTest, KeepsTheSignOfTheAngle) {
    EXPECT_FLOAT_EQ(Utility::NormalizeAngle(370), 10);
    EXPECT_FLOAT_EQ(Utility::NormalizeAngle(-30), -30);
    EXPECT_FLOAT_EQ(Utility::NormalizeAngle(-370), -10);
    const engine::Vector2 v = Utility::NormalizeAngle(engine::Vector2{720, -725});
    EXPECT_FLOAT_EQ(v.x, 0);
    EXPECT_FLOAT_EQ(v.y, -5);
}

// The error is input minus target, wrapped into half turns: 350 - 10 is 340, which becomes -20.
struct AngleErrorCase {
    const char* name;
    float input, target, error;
};

class AngleFormTest : public ::testing::TestWithParam<AngleErrorCase> {};

// Gains count in hundredths, so 100 is a factor of one and the output equals the wrapped error.
TEST_P(AngleFormTest, TakesTheShorterTurn) {
    Pid p;
    p.angle = true;
    p.kp = 100;
    p.targetX = GetParam().target;
    EXPECT_FLOAT_EQ(p.Update(GetParam().input, 0.02f), GetParam().error);
    Pid2D q;
    q.angle = true;
    q.kp = 100;
    // Unlike Pid, the planar controller starts with integral and derivative gains, which would add
    // to the output.
    q.ki = q.kd = 0;
    q.targetX = {GetParam().target, GetParam().target};
    EXPECT_FLOAT_EQ(q.Update({GetParam().input, GetParam().input}, 0.02f).y, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Errors, AngleFormTest,
                         ::testing::Values(AngleErrorCase{"ThreeFiftyToTenIsMinusTwenty", 350, 10, -20},
                                           AngleErrorCase{"MinusOneSeventyToOneSeventyIsTwenty", -170, 170, 20},
                                           AngleErrorCase{"SevenTwentyFiveToFiveIsZero", 725, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The output is input minus target, 5.5 - 2, not the other way round. The same error is also kept
// in _error, from which the next update takes its derivative.
TEST(PidTest, PlainProportionalGainOfOneHundredReturnsTheError) {
    Pid p;
    p.kp = 100;
    p.targetX = 2;
    EXPECT_FLOAT_EQ(p.Update(5.5f, 0.02f), 3.5f);
    EXPECT_FLOAT_EQ(p.error, 3.5f);
    EXPECT_FLOAT_EQ(p._error, 3.5f);
}

// The two updates depend on each other. The first starts from zero error and derivative and gives
// 0.5 + 1 + 0.2 + 4 = 5.7. The second sees the error rise by 1 in 0.5 s, the same derivative as
// before, so its second derivative is zero and the sum is 1 + 3 + 0.2 = 4.2.
TEST(PidTest, ScalesEachTermByItsHundredthsAndTheSecondDerivativeByThousandths) {
    Pid p;
    p.kp = 50;
    p.ki = 200;
    p.kd = 10;
    p.kdd = 1000;
    // Well above the 1.5 the integral reaches here, because the default limit of zero would hold
    // that term at nothing.
    p.maxI = 10;
    const float dt = 0.5f;
    // Error 1: d = 2, dd = 4, ix = 0.5.
    EXPECT_FLOAT_EQ(p.Update(1, dt), 0.5f * 1 + 2 * 0.5f + 0.1f * 2 + 1 * 4);
    // Error 2: d = 2, dd = 0, ix = 1.5.
    EXPECT_FLOAT_EQ(p.Update(2, dt), 0.5f * 2 + 2 * 1.5f + 0.1f * 2 + 0);
}

// The stored integral itself is limited, not just its share of the output. Ten steps of 0.1 would
// sum to 1 and the ten negative ones would bring that back to 0. Held at 0.1 instead, the sum
// falls to -0.1 and stops there.
TEST(PidTest, IntegralStaysWithinItsLimitAndAZeroLimitKeepsItAtZero) {
    Pid p;
    p.ki = 100;
    p.maxI = 0.1f;
    for (int i = 0; i < 10; ++i) p.Update(1, 0.1f);
    EXPECT_FLOAT_EQ(p.ix, 0.1f);
    for (int i = 0; i < 10; ++i) p.Update(-1, 0.1f);
    EXPECT_FLOAT_EQ(p.ix, -0.1f);
    Pid z;
    z.ki = 100;
    z.Update(5, 0.1f);
    EXPECT_EQ(z.ix, 0);
}

// The error and the integral go back to zero, but pdx stays at 2. The next update therefore sees
// the derivative fall from 2 to 0 in half a second, which is a second derivative of -4.
TEST(PidTest, ResetKeepsThePreviousDerivativeForTheFirstSecondDerivative) {
    Pid p;
    p.Update(1, 0.5f);  // d = 2
    p.Reset();
    EXPECT_EQ(p.ix, 0);
    EXPECT_EQ(p._error, 0);
    EXPECT_FLOAT_EQ(p.pdx, 2);
    p.Update(0, 0.5f);  // d = 0, dd = (0 - 2) / 0.5
    EXPECT_FLOAT_EQ(p.ddx, -4);

    Pid2D q;
    q.Update({1, 1}, 0.5f);
    q.Reset();
    q.Update({0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(q.ddx.x, 0) << "a planar reset clears the previous derivative too";
}

// The flag drops the derivative for that update but still stores the error. Without it a jump from
// 0 to 10 in 0.02 s would read as 500. The next update measures from 10, so a step to 11 gives 50.
TEST(Pid2DTest, ClearSpeedGivesNoDerivativeOnAJump) {
    Pid2D q;
    q.kp = 0;
    q.ki = 0;
    q.kd = 100;
    EXPECT_FLOAT_EQ(q.Update({10, -10}, 0.02f, true).x, 0);
    EXPECT_FLOAT_EQ(q.dx.y, 0);
    EXPECT_FLOAT_EQ(q.Update({11, -10}, 0.02f).x, 1 / 0.02f);
}

// The errors are 2 - 1 = 1 and -3 + 1 = -2. Measured from zero over 0.1 s their derivatives are 10
// and -20, so the outputs are 0.13 and -0.26.
TEST(Pid2DTest, StartsWithItsDefaultGainsOnBothAxes) {
    Pid2D q;
    q.targetX = {1, -1};
    // kp 1, ki 0.5, kd 1.2 in hundredths; maxI 0 keeps the integral out.
    const engine::Vector2 o = q.Update({2, -3}, 0.1f);
    EXPECT_FLOAT_EQ(o.x, 0.01f * 1 + 0.012f * 10);
    EXPECT_FLOAT_EQ(o.y, 0.01f * -2 + 0.012f * -20);
}

}  // namespace
