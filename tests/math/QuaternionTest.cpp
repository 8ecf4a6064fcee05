// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Quaternion.h"

namespace engine {
namespace {

constexpr float kTol = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

std::string Text(Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

struct RotationCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// Left-handed, y up, +z forward, +x right; z applied first, then x, then y.
TEST(QuaternionTest, EulerRotatesVectorsInTheEngineConvention) {
    const RotationCase cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},  // yaw right
        {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
        {{0, 180, 0}, Vector3::Forward(), Vector3::Back()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},  // pitch down
        {{-90, 0, 0}, Vector3::Forward(), Vector3::Up()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},  // roll
        {{0, 90, 0}, Vector3::Up(), Vector3::Up()},
        // Order: x before y turns forward to down and keeps it there; y first
        // would give right.
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
        // Order: z before y turns up to left, then y turns left to forward.
        {{0, 90, 90}, Vector3::Up(), Vector3::Forward()},
        // Order: z before x turns right to up, then x turns up to forward.
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("Euler" + Text(c.euler) + " * " + Text(c.input));
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(QuaternionTest, EulerAnglesAreReadBackInZeroTo360) {
    struct Case {
        Vector3 in, expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{-10, 370, 725}, {350, 10, 5}},
        {{45, 180, 0}, {45, 180, 0}},
        {{80, 300, 200}, {80, 300, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("Euler" + Text(c.in));
        Vector3 out = Quaternion::Euler(c.in).EulerAngles();
        ExpectNear(out, c.expected, 2e-3f);
    }
}

// Reading the angles back and building the rotation again must give the same
// rotation, including near and at the pitch singularity.
TEST(QuaternionTest, EulerRoundTripKeepsTheRotation) {
    const Vector3 cases[] = {
        {0, 0, 0},      {30, 60, 90},    {-45, 200, 10},  {89, 10, 20},  {-89, 350, 5},
        {90, 30, 20},   {-90, 30, 20},   {270, 0, 0},     {120, 40, 30}, {179, 359, 181},
        {0.001f, 0, 0}, {-0.001f, 0, 0}, {360, 360, 360},
    };
    for (const Vector3& e : cases) {
        SCOPED_TRACE("Euler" + Text(e));
        Quaternion q = Quaternion::Euler(e);
        Vector3 read = q.EulerAngles();
        for (float a : {read.x, read.y, read.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(read)), 0.1f);
    }
}

struct LookCase {
    Vector3 forward;
    Vector3 up;
};

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpNearTheHint) {
    const LookCase cases[] = {
        {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},      {{0, 0, -1}, {0, 1, 0}},
        {{1, 1, 1}, {0, 1, 0}}, {{-3, -2, 0.5f}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 0}},
        {{2, 0, 0}, {0, 0, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("forward " + Text(c.forward) + " up " + Text(c.up));
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectNear(q * Vector3::Forward(), c.forward.Normalized());
        Vector3 up = q * Vector3::Up();
        // The new up lies in the plane of forward and the hint, on the hint's side.
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(c.forward, c.up).Normalized()), 0.0f, kTol);
        EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
    }
}

TEST(QuaternionTest, LookRotationAlongUpKeepsForwardAndRightAxis) {
    struct Case {
        Vector3 forward, up, expectedEuler;
    };
    const Case cases[] = {
        {Vector3::Up(), Vector3::Up(), {270, 0, 0}},   // look straight up
        {Vector3::Down(), Vector3::Up(), {90, 0, 0}},  // look straight down
        {{0, 3, 0}, {0, -1, 0}, {270, 0, 0}},
        {Vector3::Right(), Vector3::Right(), {0, 90, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("forward " + Text(c.forward) + " up " + Text(c.up));
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectNear(q * Vector3::Forward(), c.forward.Normalized());
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, kTol);
        EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(c.expectedEuler)), 0.01f);
    }
}

// Tilting the view up to vertical must not flip it half a turn at the end.
TEST(QuaternionTest, LookRotationIsContinuousWhenPitchingUpToVertical) {
    Quaternion almost = Quaternion::LookRotation({0, 1, 0.001f});
    Quaternion vertical = Quaternion::LookRotation(Vector3::Up());
    EXPECT_LT(Quaternion::Angle(almost, vertical), 0.5f);
}

TEST(QuaternionTest, LookRotationOfZeroForwardIsIdentity) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, SlerpTakesTheShorterWay) {
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 350, 0);
    Quaternion bNegated{-b.x, -b.y, -b.z, -b.w};  // the same rotation
    for (Quaternion target : {b, bNegated}) {
        Quaternion mid = Quaternion::Slerp(a, target, 0.5f);
        EXPECT_LT(Quaternion::Angle(mid, Quaternion::Identity()), 0.01f);
    }
    EXPECT_LT(Quaternion::Angle(
                  Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.5f),
                  Quaternion::Euler(0, 45, 0)),
              0.01f);
    // t is limited to [0, 1].
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 2.0f), b), 0.01f);
}

TEST(QuaternionTest, FromToRotationMapsOneDirectionOntoAnother) {
    const std::pair<Vector3, Vector3> cases[] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-1, 0, 0}},
        {{1, 2, 3}, {1, 2, 3}}, {{0, 2, 0}, {0, -5, 0}},
    };
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(Text(from) + " -> " + Text(to));
        ExpectNear(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized());
    }
}

TEST(QuaternionTest, RotateTowardsStopsAtTheLimitOrTheTarget) {
    Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(Quaternion::Identity(), to, 30),
                                  Quaternion::Identity()),
                30.0f, 0.01f);
    EXPECT_LT(Quaternion::Angle(Quaternion::RotateTowards(Quaternion::Identity(), to, 100), to),
              0.01f);
}

}  // namespace
}  // namespace engine
