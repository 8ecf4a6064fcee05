// SPDX-License-Identifier: MIT
// The flight controller's pieces one at a time: the stick mapping, the motor
// mix, the fence, and the timing of unlocking, take-off, re-locking and
// landing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/drone/DroneRig.h"

namespace {

using namespace Tolvik::VavodIdudazore;
using namespace Tolvik::VavodIdudazore::Testing;

// ---------------------------------------------------------------- stick mapping

struct MappingCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique within the suite.
    const char* name;
    engine::Vector2 in, out;
};

class CubeToCircTest : public ::testing::TestWithParam<MappingCase> {};

// The result is the input scaled by its longer side over its length. For (-1, 0.5) that is 1 /
// 1.1180, giving (-0.8944, 0.4472); for (0.5, 0.5) it is 0.5 / 0.7071, giving 0.3536 on each axis.
TEST_P(CubeToCircTest, KeepsTheDirectionWithTheLongerSideAsLength) {
    const engine::Vector2 o = DroneController::CubeToCircMapping(GetParam().in);
    EXPECT_NEAR(o.x, GetParam().out.x, 1e-5f);
    EXPECT_NEAR(o.y, GetParam().out.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Sticks, CubeToCircTest,
                         ::testing::Values(MappingCase{"CornerLiesOnTheCircle", {1, 1}, {0.70710677f, 0.70710677f}},
                                           MappingCase{"AxisStaysAsItIs", {1, 0}, {1, 0}},
                                           MappingCase{"HalfCornerHasLengthOneHalf", {0.5f, 0.5f}, {0.35355339f, 0.35355339f}},
                                           MappingCase{"UnevenCornerKeepsItsDirection", {-1, 0.5f}, {-0.89442719f, 0.44721360f}},
                                           MappingCase{"OutsideTheSquareIsNotClamped", {0, -2}, {0, -2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- motor mix

// A controller on a resting body with every loop gain 0 except the ones that
// put chosen values into the mix: the yaw loop gives G (the yaw error), the
// tilt-rate loop gives M and N (the body's rates about x and z), and the
// collective is pinned by its bounds.
struct MixCase {
    const char* name;
    float g, m, n, collective;
    float throttle;
    // Listed in the order of the rig's rotors array, so entry i is compared with rotor i.
    std::array<float, 4> powers;
};

class MotorMixTest : public ::testing::TestWithParam<MixCase> {};

TEST_P(MotorMixTest, GivesEachRotorItsShare) {
    const MixCase& mc = GetParam();
    DroneTuning t;
    // Cleared so that neither the height loops nor the angle loop add anything to the chosen
    // values.
    for (PidGains* g : {&t.pidAngleToAngularVelocity, &t.pidHeight1, &t.pidHeight2, &t.pidGV})
        *g = PidGains{};
    t.pidRudder = PidGains{100, 0, 0, 0, 0, true};
    t.pidAngularVelocityToAcceleration = PidGains{100, 0, 0, 0, 0};
    t.verticalStopThrottle = 0.45f;  // the base power every case below is written with
    // Equal bounds leave the clamp a single possible result, so the collective is the case's value
    // whatever the height loops produce.
    t.minAltitudeInput = t.maxAltitudeInput = mc.collective;
    DroneRig rig(t);
    DroneController& c = *rig.c;
    c.targetDirection = -mc.g;  // yaw 0: error +g
    rig.body->SetVelocities({}, {mc.m, 0, mc.n});
    c.throttle = mc.throttle;
    // Called directly, with no physics step in between, so the controller sees exactly the yaw and
    // body rates set above.
    c.AttiControl({mc.throttle, 0, 0, 0});
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(rig.parts.rotors[i]->currentPower, mc.powers[i], 1e-5f) << "rotor " << i;
}

// In the second case the raw powers are 1.25, 1.05, 0.85 and 0.65. The excess of 0.25 is taken
// from all four, which keeps their differences and so the turning effect. In the third case rotor
// 3 comes to 0.15 - 0.4 - 0.3 = -0.55 and is raised to 0, while the others stay as they are. The
// last two cases place the dead area's edge: a throttle of -0.9 still counts as off, -0.89 does
// not.
INSTANTIATE_TEST_SUITE_P(
    Mix, MotorMixTest,
    ::testing::Values(MixCase{"YawPitchRollAndCollective", 0.01f, 0.02f, 0.04f, 0.1f, 0, {0.62f, 0.52f, 0.56f, 0.50f}},
                      MixCase{"ExcessIsTakenFromEveryRotor", 0, 0.2f, 0.1f, 0.5f, 0, {1, 0.8f, 0.6f, 0.4f}},
                      MixCase{"NegativeShareIsClampedToZero", 0, 0.4f, 0.3f, -0.3f, 0, {0.85f, 0.25f, 0.05f, 0}},
                      MixCase{"ThrottleAtTheDeadAreaGivesZero", 0.01f, 0.02f, 0.04f, 0.1f, -0.9f, {0, 0, 0, 0}},
                      MixCase{"ThrottleJustAboveTheDeadAreaFlies", 0, 0, 0, 0.1f, -0.89f, {0.55f, 0.55f, 0.55f, 0.55f}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- fence

TEST(FenceTest, EachCrossedSideRaisesOneErrorAndTurnsTheCommandBack) {
    DroneTuning t;
    t.positionLimitMin = {-10, 0, -10};
    t.positionLimitMax = {10, 0, 10};
    // The body is beyond +x (12 over 10) and -z (-11 under -10). Its height of 20 also lies
    // outside the y limits of 0, but only two events are expected, so height takes no part in the
    // fence.
    DroneRig rig(t, {12, 20, -11});
    DroneController& c = *rig.c;
    std::vector<AircraftEventPtr> events;
    // The listener is removed when sub is destroyed, so the subscription has to be held for the
    // whole test.
    auto sub = c.AircraftEvent.Subscribe([&](const AircraftEventPtr& e) { events.push_back(e); });

    EXPECT_TRUE(c.OutOfFence());
    c.AttiControl({0, 0, 0, 1});  // full roll to +x: the fence wins
    ASSERT_EQ(events.size(), 2u) << "+x and -z crossed";
    for (auto& e : events) {
        EXPECT_EQ(e->eventType, AircraftEventType::Error);
        EXPECT_EQ(e->message, "mode-drone-prompt-reach-boundary");
        EXPECT_EQ(e->time, 0);
    }
    EXPECT_TRUE(c.outOfFence);
    // Heading 0: world x is roll; -0.5 in x asks for a roll of atan(-0.5) / -0.7854 x 30 degrees,
    // +0.5 in z for a pitch of atan(0.5) / 0.7854 x 30.
    EXPECT_NEAR(c.pidAngleToAngularVelocity.targetX.y, 17.7098f, 1e-3f);
    EXPECT_NEAR(c.pidAngleToAngularVelocity.targetX.x, 17.7098f, 1e-3f);

    c.AttiControl({0, 0, 0, 0});
    // Two sides in each of two calls make 4: the events are not held back while the body stays
    // outside.
    EXPECT_EQ(events.size(), 4u) << "raised again on every step outside";

    rig.body->SetPose({0, 20, 0}, engine::Quaternion::Identity());
    c.AttiControl({0, 0, 0, 0});
    EXPECT_EQ(events.size(), 4u);
    // The field holds what the last AttiControl found, while OutOfFence() tests the current
    // position, so the field needs the control call after the body has been moved.
    EXPECT_FALSE(c.outOfFence);
    EXPECT_FALSE(c.OutOfFence());
    // Puts the body exactly on both limits, so the comparison has to be strict.
    rig.body->SetPose({10, 20, -10}, engine::Quaternion::Identity());
    EXPECT_FALSE(c.OutOfFence()) << "on the line is inside";
}

// ---------------------------------------------------------------- state timing

struct Phase {
    // The button and the throttle below stay unchanged for this long; the next phase then replaces
    // both.
    float seconds;
    bool takeOffHeld;
    float throttle;
};

struct TimingCase {
    const char* name;
    // The phases run one after another on the same rig, so the state and its running timers carry
    // over from one to the next.
    std::vector<Phase> script;
    State expected;
};

class StateTimingTest : public ::testing::TestWithParam<TimingCase> {};

TEST_P(StateTimingTest, EndsInTheExpectedState) {
    DroneRig rig;
    for (const Phase& p : GetParam().script) {
        // The inputs are set before the time passes, so every frame of the phase sees them.
        rig.c->takeOffHeld = p.takeOffHeld;
        rig.Sticks(p.throttle);
        rig.Seconds(p.seconds);
    }
    // Only the final state is compared; a case that passes through several states says nothing
    // about the ones in between.
    EXPECT_EQ(rig.c->aircraftState, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Timing, StateTimingTest,
    ::testing::Values(
        TimingCase{"HoldingTakeOffJustUnderTwoSecondsStaysLocked", {{1.9f, true, 0}}, State::Locked},
        TimingCase{"HoldingTakeOffOverTwoSecondsUnlocks", {{2.1f, true, 0}}, State::Idle},
        TimingCase{"ABreakInTheHoldRestartsTheCount", {{1.5f, true, 0}, {0.02f, false, 0}, {1.5f, true, 0}}, State::Locked},
        TimingCase{"HoldingOnAfterUnlockingDoesNotRelock", {{2.1f, true, 0.5f}, {3, true, 0.5f}}, State::Idle},
        TimingCase{"ReleasedThenHeldAgainRelocks", {{2.1f, true, 0.5f}, {0.1f, false, 0.5f}, {1.6f, true, 0.5f}}, State::Locked},
        TimingCase{"LowThrottleInIdleRelocks", {{2.1f, true, 0.5f}, {1.6f, false, 0}}, State::Locked},
        TimingCase{"MiddleThrottleInIdleStaysIdle", {{2.1f, true, 0.5f}, {3, false, 0.5f}}, State::Idle},
        TimingCase{"HighThrottleOverOneSecondTakesOff", {{2.1f, true, 0.5f}, {1.1f, false, 0.9f}}, State::InFlight},
        TimingCase{"HighThrottleUnderOneSecondDoesNot", {{2.1f, true, 0.5f}, {0.9f, false, 0.9f}}, State::Idle},
        TimingCase{"OneLowerSampleRestartsTheTakeOffCount",
                   {{2.1f, true, 0.5f}, {0.9f, false, 0.9f}, {0.02f, false, 0.5f}, {0.9f, false, 0.9f}},
                   State::Idle}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StateTimingTest, TakeOffRefreshesHomeAndReportsIt) {
    // Starts away from the origin, so a home position left at zero would fail the checks below.
    DroneRig rig({}, {3, 0.05f, -4});
    std::vector<AircraftEventPtr> events;
    auto sub = rig.c->AircraftEvent.Subscribe([&](const AircraftEventPtr& e) { events.push_back(e); });
    rig.c->takeOffHeld = true;
    rig.Seconds(2.1f);
    // Let go before the throttle goes up, so that only the throttle can decide what happens next
    // in Idle.
    rig.c->takeOffHeld = false;
    rig.Sticks(0.9f);
    rig.Seconds(1.1f);
    ASSERT_EQ(rig.c->aircraftState, State::InFlight);
    // A single event means that unlocking reports nothing and that home is refreshed once, at
    // take-off.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->eventType, AircraftEventType::Normal);
    EXPECT_EQ(events[0]->message, "mode-drone-prompt-home-refreshed");
    // The tolerance leaves room for a little sideways drift before take-off.
    EXPECT_NEAR(rig.c->home.x, 3, 0.05f);
    EXPECT_NEAR(rig.c->home.z, -4, 0.05f);
}

TEST(StateTimingTest, IdleTurnsTheRotorsAtIdlePowerAndLockedStopsThem) {
    DroneRig rig;
    rig.Frames(2);
    for (auto* r : rig.parts.rotors) EXPECT_EQ(r->currentPower, 0);
    rig.c->takeOffHeld = true;
    // Long enough to unlock, but the time then spent in Idle is too short for the low throttle to
    // lock the aircraft again.
    rig.Seconds(2.2f);
    ASSERT_EQ(rig.c->aircraftState, State::Idle);
    // The expected value is read from a default DroneTuning, which the rig also uses here, so the
    // test follows a change of that default.
    for (auto* r : rig.parts.rotors) EXPECT_FLOAT_EQ(r->currentPower, DroneTuning{}.minAltitudeInput);
}

TEST(StateTimingTest, APhoneNeverStaysLocked) {
    DroneRig rig;
    // With this set a single frame leads from Locked to Idle, without take-off being held.
    rig.c->mobilePlatform = true;
    rig.Frames(1);
    EXPECT_EQ(rig.c->aircraftState, State::Idle);
}

}  // namespace
