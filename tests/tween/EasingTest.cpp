// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "engine/tween/Easing.h"

namespace engine {
namespace {

// Checks the easing functions in two ways: against a table of sampled values, and through the
// relations between the In, Out and InOut curves. Each table row becomes a set of parameterised
// tests for its samples, its end points and progress outside 0..1. The family test needs no table
// and derives the types from the enum's numeric order instead. A last test fixes the result for
// NaN.
struct EaseCase {
    EaseType type;
    const char* name;
    float at25;  // Ease(type, 0.25)
    float at50;  // Ease(type, 0.5)
};

// Reference values of the standard easing formulas.
constexpr EaseCase kCases[] = {
    {EaseType::Linear, "Linear", 0.250000f, 0.500000f},
    {EaseType::InSine, "InSine", 0.076120f, 0.292893f},
    {EaseType::OutSine, "OutSine", 0.382683f, 0.707107f},
    {EaseType::InOutSine, "InOutSine", 0.146447f, 0.500000f},
    {EaseType::InQuad, "InQuad", 0.062500f, 0.250000f},
    {EaseType::OutQuad, "OutQuad", 0.437500f, 0.750000f},
    {EaseType::InOutQuad, "InOutQuad", 0.125000f, 0.500000f},
    {EaseType::InCubic, "InCubic", 0.015625f, 0.125000f},
    {EaseType::OutCubic, "OutCubic", 0.578125f, 0.875000f},
    {EaseType::InOutCubic, "InOutCubic", 0.062500f, 0.500000f},
    {EaseType::InQuart, "InQuart", 0.003906f, 0.062500f},
    {EaseType::OutQuart, "OutQuart", 0.683594f, 0.937500f},
    {EaseType::InOutQuart, "InOutQuart", 0.031250f, 0.500000f},
    {EaseType::InQuint, "InQuint", 0.000977f, 0.031250f},
    {EaseType::OutQuint, "OutQuint", 0.762695f, 0.968750f},
    {EaseType::InOutQuint, "InOutQuint", 0.015625f, 0.500000f},
    {EaseType::InExpo, "InExpo", 0.005524f, 0.031250f},
    {EaseType::OutExpo, "OutExpo", 0.823223f, 0.968750f},
    {EaseType::InOutExpo, "InOutExpo", 0.015625f, 0.500000f},
    {EaseType::InCirc, "InCirc", 0.031754f, 0.133975f},
    {EaseType::OutCirc, "OutCirc", 0.661438f, 0.866025f},
    {EaseType::InOutCirc, "InOutCirc", 0.066987f, 0.500000f},
    {EaseType::InBack, "InBack", -0.064137f, -0.087698f},
    {EaseType::OutBack, "OutBack", 0.817410f, 1.087697f},
    {EaseType::InOutBack, "InOutBack", -0.099682f, 0.500000f},
    {EaseType::InElastic, "InElastic", -0.005524f, -0.015625f},
    {EaseType::OutElastic, "OutElastic", 0.911612f, 1.015625f},
    {EaseType::InOutElastic, "InOutElastic", 0.011969f, 0.500000f},
    {EaseType::InBounce, "InBounce", 0.027344f, 0.234375f},
    {EaseType::OutBounce, "OutBounce", 0.472656f, 0.765625f},
    {EaseType::InOutBounce, "InOutBounce", 0.117188f, 0.500000f},
};

// Makes a failing parameter print as its curve name rather than as raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class EasingTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingTest, MatchesReferenceAtSamplePoints) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Ease(c.type, 0.0f), 0.0f, 1e-6f);
    // The table is rounded to six decimals, so the samples get a slightly wider tolerance than the
    // end points. For InQuad, 0.25 * 0.25 = 0.0625.
    EXPECT_NEAR(Ease(c.type, 0.25f), c.at25, 2e-6f);
    EXPECT_NEAR(Ease(c.type, 0.5f), c.at50, 2e-6f);
    EXPECT_NEAR(Ease(c.type, 1.0f), 1.0f, 1e-6f);
}

TEST_P(EasingTest, ProgressOutsideZeroToOneIsLimited) {
    const EaseCase& c = GetParam();
    // Exact equality is fair here: progress is limited before the curve is evaluated, so -0.5 and
    // 0 go through the same calculation.
    EXPECT_EQ(Ease(c.type, -0.5f), Ease(c.type, 0.0f));
    EXPECT_EQ(Ease(c.type, 7.0f), Ease(c.type, 1.0f));
}

// The row names become test names, so they have to be unique and may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(AllEasings, EasingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every Out curve is its In curve mirrored: Out(t) = 1 - In(1 - t); every
// InOut curve is the In curve on the first half and the Out curve on the second.
TEST(EasingFamilyTest, OutMirrorsInAndInOutJoinsBothHalves) {
    // The casts need the enum to hold ten consecutive In, Out, InOut triples starting at value 1.
    // Inserting or reordering an entry would pair the wrong curves.
    for (int family = 0; family < 10; ++family) {
        auto in = static_cast<EaseType>(1 + family * 3);
        auto out = static_cast<EaseType>(2 + family * 3);
        auto inOut = static_cast<EaseType>(3 + family * 3);
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            SCOPED_TRACE("family " + std::to_string(family) + " t " + std::to_string(t));
            // For the quadratic family at t = 0.3, Out is 1 - 0.7 * 0.7 = 0.51.
            EXPECT_NEAR(Ease(out, t), 1.0f - Ease(in, 1.0f - t), 1e-5f);
            // Each half is stretched to the full 0..1 and halved in height. Quadratic at 0.3 gives
            // In(0.6) / 2 = 0.18, and at 0.7 it gives 0.5 + Out(0.4) / 2 = 0.82.
            float expected = t < 0.5f ? Ease(in, 2 * t) / 2 : 0.5f + Ease(out, 2 * t - 1) / 2;
            // Back and Elastic scale their InOut halves differently; only the
            // polynomial, sine, expo, circ and bounce families join exactly.
            if (in != EaseType::InBack && in != EaseType::InElastic) {
                EXPECT_NEAR(Ease(inOut, t), expected, 1e-5f);
            }
        }
    }
}

TEST(EasingFamilyTest, NaNProgressEasesAsZero) {
    // NaN fails every ordered comparison, so a simple pair of limit checks could let it through;
    // the exact 0 shows that it is handled.
    EXPECT_EQ(Ease(EaseType::OutQuad, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

}  // namespace
}  // namespace engine
