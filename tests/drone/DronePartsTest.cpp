// SPDX-License-Identifier: MIT
// The parts around the flight controller: speed modes, battery, gimbal and
// zoom, the crash lock, rotors, crash guards, gusts and lights.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "src/drone/DroneLights.h"
#include "src/drone/Gimbal.h"
#include "src/drone/MotorCrash.h"
#include "tests/drone/DroneRig.h"

namespace {

using namespace Tolvik::VavodIdudazore;
using namespace Tolvik::VavodIdudazore::Testing;
using SpeedMode = DroneAdvancedController::SpeedMode;

// Exercises the parts around the flight controller, each test on a drone rig of its own.
// Constructing a rig already runs one frame, so the parts have stepped once before a test touches
// them. From there a test takes one of two routes: it calls a part's own step directly, which
// leaves the other parts' values as the test set them, or it runs whole frames, where the advanced
// controller derives speed limits and the crash state and passes them on. Tables of named cases
// drive the speed modes, power bounds and light colours.
struct SpeedCase {
    const char* name;
    SpeedMode mode;
    float horizontal, climb, descend, rotate;
};

class SpeedModeTest : public ::testing::TestWithParam<SpeedCase> {};

// The mode is only a field until a frame runs; the advanced controller then writes the limits into
// the flight controller. The comparison is exact, so the limits must arrive as plain assigned
// values, not smoothed ones.
TEST_P(SpeedModeTest, SetsTheControllersLimitsAtTheNextStep) {
    DroneRig rig;
    rig.parts.advanced->speedMode = GetParam().mode;
    rig.Frames(1);
    EXPECT_EQ(rig.c->maxHorizontalSpeed, GetParam().horizontal);
    EXPECT_EQ(rig.c->maxClimbSpeed, GetParam().climb);
    EXPECT_EQ(rig.c->maxDescendSpeed, GetParam().descend);
    EXPECT_EQ(rig.c->maxRudderSpeed, GetParam().rotate);
}

// Only the horizontal limit differs between the modes: 6, 15 and 21. The last argument turns each
// case's name into the test's suffix, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Modes, SpeedModeTest,
                         ::testing::Values(SpeedCase{"Cine", SpeedMode::Cine, 6, 8, 6, 6},
                                           SpeedCase{"Normal", SpeedMode::Normal, 15, 8, 6, 6},
                                           SpeedCase{"Sport", SpeedMode::Sport, 21, 8, 6, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the advanced controller is stepped, so the rotors' power stays at 0.5 and the flow stays at
// 4 x 0.5 x 0.5 = 1 per second. A step of 0.1 s then takes 0.1 of the 2 units, which leaves 1.9,
// or 95 percent.
TEST(BatteryTest, EmptiesByItsFlowAndEstimatesTheTimeLeft) {
    DroneTuning t;
    t.batteryFullPower = 2;
    t.rotorBatteryConsumption = 0.5f;  // per unit of power per second
    t.minFlow = 0.1f;
    t.flowBuffer = 10;
    DroneRig rig(t);
    DroneAdvancedController& a = *rig.parts.advanced;
    EXPECT_EQ(a.flightTimeEstimation, 0) << "locked: no drain, no estimate";
    for (auto* r : rig.parts.rotors) r->applyPower = 0.5f;  // flow 0.5 x 2 = 1 per second
    a.FixedStep(0.1f);
    EXPECT_FLOAT_EQ(a.currentBatteryPower, 1.9f);
    EXPECT_FLOAT_EQ(a.batteryPercentage, 0.95f);
    EXPECT_FLOAT_EQ(a.currentAverageFlow, 0.1f) << "one sample of 1 in a ring of ten";
    EXPECT_EQ(a.flightTimeEstimation, 0) << "a mean at the threshold gives no estimate";
    // Nine more steps fill the ring of ten with samples of 1, so the mean reaches the true flow.
    // Ten steps in all have used 1 of the 2 units, and 1 left / 1 per second gives one second.
    for (int i = 0; i < 9; ++i) a.FixedStep(0.1f);
    EXPECT_FLOAT_EQ(a.currentAverageFlow, 1);
    EXPECT_NEAR(a.flightTimeEstimation, 1.0f, 1e-4f) << "1 unit left at 1 per second";
    // Twenty steps would take 2 units where only 1 is left, so the second half of them runs
    // against the lower bound.
    for (int i = 0; i < 20; ++i) a.FixedStep(0.1f);
    EXPECT_EQ(a.currentBatteryPower, 0) << "never below empty";
    EXPECT_EQ(a.batteryPercentage, 0);
    EXPECT_EQ(a.flightTimeEstimation, 0);
}

// One second at full zoom speed adds 3, from 1 to 4, and the view is 60 degrees divided by the
// zoom: 60 / 4 = 15. Twenty further seconds would add 60 either way, so both loops run well past
// the ends and must stop at exactly 28 and exactly 1.
TEST(ZoomTest, RunsFromOneToTwentyEightAndNarrowsTheView) {
    DroneRig rig;
    DroneAdvancedController& a = *rig.parts.advanced;
    auto* camera = rig.drone->AddComponent<engine::render::Camera>();
    a.droneCamera = engine::Ref<engine::render::Camera>(camera);
    a.zoomSpeed = 1;
    a.FixedStep(1);
    EXPECT_FLOAT_EQ(a.currentZoom, 4);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 15);
    for (int i = 0; i < 20; ++i) a.FixedStep(1);
    EXPECT_EQ(a.currentZoom, 28);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f / 28);
    a.zoomSpeed = -1;
    for (int i = 0; i < 20; ++i) a.FixedStep(1);
    EXPECT_EQ(a.currentZoom, 1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

// The gimbal's speed is divided by the zoom, so a zoom of 0 or NaN used before it is corrected
// would leave the pitch infinite or NaN for good. The gimbal is therefore kept turning during the
// very step that has to correct the zoom.
TEST(ZoomTest, ARestoredZoomOutsideItsRangeIsBroughtBackBeforeAnythingDividesByIt) {
    for (const float restored : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), 50.0f}) {
        SCOPED_TRACE(restored);
        DroneRig rig;
        DroneAdvancedController& a = *rig.parts.advanced;
        a.currentZoom = restored;
        a.gimbalCurrentRotatingSpeed = 1;
        a.FixedStep(0.1f);
        // A NaN fails both comparisons, so these two lines also demand that NaN is replaced by a
        // number in range.
        EXPECT_GE(a.currentZoom, 1);
        EXPECT_LE(a.currentZoom, 28);
        EXPECT_TRUE(std::isfinite(rig.parts.gimbal->xAngle));
    }
}

// The same half second turns the gimbal by 15 degrees at zoom 1 and by 15 / 28, about 0.54, at
// zoom 28.
TEST(ZoomTest, ZoomedInTheGimbalAndTheTurnAreSlower) {
    DroneRig rig;
    DroneAdvancedController& a = *rig.parts.advanced;
    a.gimbalCurrentRotatingSpeed = -1;
    a.FixedStep(0.5f);
    EXPECT_FLOAT_EQ(rig.parts.gimbal->xAngle, -15) << "30 degrees per second at zoom 1";
    rig.parts.gimbal->xAngle = 0;
    a.currentZoom = 28;
    a.FixedStep(0.5f);
    EXPECT_FLOAT_EQ(rig.parts.gimbal->xAngle, -15.0f / 28);

    rig.c->rudder = 1;
    const float before = rig.c->targetDirection;
    rig.c->AttiControl({0, 1, 0, 0});
    // Full rudder turns the heading at 6 degrees per second, so one 0.02 s step at zoom 28 adds
    // 0.12 / 28, about 0.0043 degrees.
    EXPECT_NEAR(rig.c->targetDirection - before, 6 * 0.02f / 28, 1e-6f);
}

// Pitch is held between -90 and 60 and is corrected in the frame itself, while yaw eases towards
// its goal. That is why the pitch is compared exactly and the yaw gets fifty frames, one second,
// and half a degree of tolerance. A heading of 90 puts the goal at 90 - 180 = -90.
TEST(GimbalTest, KeepsItsPitchInRangeAndTurnsTheHead) {
    DroneRig rig;
    Gimbal& g = *rig.parts.gimbal;
    g.xAngle = -120;
    g.FrameStep(0.02f);
    EXPECT_EQ(g.xAngle, -90);
    g.xAngle = 75;
    rig.c->targetDirection = 90;
    for (int i = 0; i < 50; ++i) g.FrameStep(0.02f);
    EXPECT_EQ(g.xAngle, 60);
    EXPECT_NEAR(g._currentDirection, -90, 0.5f) << "the head's yaw follows the heading less half a turn";
    const engine::Quaternion head = g.mainPart->transform().rotation();
    EXPECT_LT(engine::Quaternion::Angle(head, engine::Quaternion::Euler(60, -90, -180)), 0.5f);
    // In protection the head must ignore the new heading of 0, which would otherwise draw its yaw
    // towards -180.
    g.isGimbalInProtection = true;
    rig.c->targetDirection = 0;
    for (int i = 0; i < 50; ++i) g.FrameStep(0.02f);
    EXPECT_LT(engine::Quaternion::Angle(g.mainPart->transform().rotation(), head), 1e-3f) << "a crashed head stays";
}

// The order within the step matters: the crash has to be seen and every command zeroed before the
// rotors apply their lag. Only then do the healthy rotors already lose a tenth of their power in
// this frame; a lock that came after them would show one step later.
TEST(CrashLockTest, ACrashedRotorStopsTheWholeDroneInTheSameStep) {
    DroneRig rig;
    rig.TakeOffTo(5);
    for (auto* r : rig.parts.rotors) ASSERT_GT(r->applyPower, 0.3f);
    const float before = rig.parts.rotors[0]->applyPower;
    rig.parts.rotors[1]->crash = true;
    rig.Frames(1);
    EXPECT_TRUE(rig.parts.advanced->isCrashed);
    EXPECT_TRUE(rig.c->emergencyLock);
    for (auto* r : rig.parts.rotors) EXPECT_EQ(r->currentPower, 0);
    EXPECT_EQ(rig.parts.rotors[1]->applyPower, 0) << "the crashed rotor at once";
    EXPECT_NEAR(rig.parts.rotors[0]->applyPower, before * 0.9f, 1e-5f) << "the others fall off by their lag";

    // The restart clears the flags; the emergency lock goes with ResetPids.
    for (auto* r : rig.parts.rotors) r->crash = false;
    // The rotor flags have to be cleared before the next frame, because isCrashed is recomputed
    // from them there; one flag left set would lock the drone again.
    rig.c->ResetPids();
    rig.Frames(1);
    EXPECT_FALSE(rig.parts.advanced->isCrashed);
    EXPECT_FALSE(rig.c->emergencyLock);
}

// Each 0.02 s step closes a tenth of the gap to the command: 0 + 0.1 x 1 = 0.1, then 0.1 + 0.1 x
// 0.9 = 0.19. The rotor is stepped by hand and the body integrated afterwards, so the other three
// rotors add nothing to the turn.
TEST(RotorTest, LagsItsCommandAndPushesAlongItsAxisAtItsPlace) {
    DroneRig rig;
    Rotor& r = *rig.parts.rotors[0];
    r.currentPower = 1;
    r.FixedStep(0.02f);
    EXPECT_FLOAT_EQ(r.applyPower, 0.1f);
    r.FixedStep(0.02f);
    EXPECT_FLOAT_EQ(r.applyPower, 0.19f);
    // Only rotor 0 pushes: the front-left corner rises and the body rolls right and pitches up.
    rig.body->Integrate(0.02f);
    const engine::Vector3 w = rig.body->angularVelocity();
    EXPECT_GT(rig.body->velocity().y, -9.81f * 0.02f);
    EXPECT_LT(w.x, 0) << "nose up";
    EXPECT_LT(w.z, 0) << "left side up";
}

struct PowerCase {
    const char* name;
    float in, out;
};

class CheckedPowerTest : public ::testing::TestWithParam<PowerCase> {};

// NaN needs a rule of its own, since it compares false with both bounds and would slip through an
// ordinary clamp; it becomes 0, which means no thrust. The infinities go to the nearer bound.
TEST_P(CheckedPowerTest, IsAFiniteValueFromZeroToOne) {
    EXPECT_EQ(Rotor::CheckedPower(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Powers, CheckedPowerTest,
                         ::testing::Values(PowerCase{"Half", 0.5f, 0.5f}, PowerCase{"Negative", -0.2f, 0},
                                           PowerCase{"AboveOne", 3, 1},
                                           PowerCase{"NaN", std::numeric_limits<float>::quiet_NaN(), 0},
                                           PowerCase{"Infinite", std::numeric_limits<float>::infinity(), 1},
                                           PowerCase{"MinusInfinite", -std::numeric_limits<float>::infinity(), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The choice of model follows the shared power and not applyPower, which stays 0 on copies that
// run no rotor, so those can show spinning blades too. A power of 0.001 still counts as standing
// still. A crash outranks the power: syncedPower is still 0.5 when the still model returns.
TEST(RotorTest, SpinsItsModelsBySharedPowerAndShowsTheStillOneWhenCrashed) {
    DroneRig rig;
    Rotor& r = *rig.parts.rotors[2];
    engine::Object* still = engine::Object::Create("Still", r.gameObject());
    engine::Object* spinning = engine::Object::Create("Spinning", r.gameObject());
    r.mainModel = engine::Ref<engine::Object>(still);
    r.rotatingModel = engine::Ref<engine::Object>(spinning);
    r.rotor = engine::Ref<engine::Object>(spinning);
    r.syncedPower = 0.001f;
    r.Animate();
    EXPECT_TRUE(still->activeSelf());
    EXPECT_FALSE(spinning->activeSelf());
    r.syncedPower = 0.5f;
    r.Animate();
    EXPECT_FALSE(still->activeSelf());
    EXPECT_TRUE(spinning->activeSelf());
    r.crash = true;
    r.Animate();
    EXPECT_TRUE(still->activeSelf());
}

// The harmless touches come first because a crash flag stays set once raised. The arm is a child
// of the drone, the neighbouring guard belongs to the same drone, and the wall stands outside it.
// Guard 3 may stop only rotor 3; spreading the crash to the rest is the advanced controller's
// work.
TEST(MotorCrashTest, IgnoresTheDronesOwnCollidersAndCrashesOnAnythingElse) {
    DroneRig rig;
    MotorCrash& guard = *rig.parts.crashes[3];
    engine::Object* part = engine::Object::Create("Arm", rig.drone);
    auto* own = part->AddComponent<engine::physics::SphereCollider>();
    guard.OnTriggerEnter(*own);
    EXPECT_FALSE(rig.parts.rotors[3]->crash);
    guard.OnTriggerEnter(*rig.parts.crashes[2]->GetComponent<engine::physics::Collider>());
    EXPECT_FALSE(rig.parts.rotors[3]->crash) << "a neighbouring guard";
    engine::Object* wall = rig.rt.CreateObject("Wall");
    guard.OnTriggerEnter(*wall->AddComponent<engine::physics::SphereCollider>());
    EXPECT_TRUE(rig.parts.rotors[3]->crash);
    EXPECT_FALSE(rig.parts.rotors[0]->crash);
}

// Both rigs use the default seed, so their gusts must match exactly at each of the 200 steps, not
// just in size. The bound of 2 holds for each axis separately, so the whole vector may be longer
// than 2.
TEST(RandomForceTest, GustsStayInTheirBoundAndRepeatWithTheSeed) {
    DroneRig a, b;
    a.parts.randomForce->tempMax = b.parts.randomForce->tempMax = 2;
    for (int i = 0; i < 200; ++i) {
        a.parts.randomForce->FixedStep(0.02f);
        b.parts.randomForce->FixedStep(0.02f);
        const engine::Vector3 g = a.parts.randomForce->tempDisturbing;
        ASSERT_LE(std::max({std::abs(g.x), std::abs(g.y), std::abs(g.z)}), 2.0f);
        ASSERT_LE(a.parts.randomForce->t, 0.4f);
        ASSERT_EQ(g, b.parts.randomForce->tempDisturbing);
    }
}

// ---------------------------------------------------------------- lights

using LightState = DroneLights::LightState;

// One input changes at a time. Lock and positioning mode together choose between four states, GpsP
// counts as GPS like the default mode, and a crash overrides them all.
TEST(DroneLightsTest, DerivesTheStateFromModeLockAndCrash) {
    DroneRig rig;
    DroneLights& l = *rig.parts.lights;
    EXPECT_EQ(l.DeriveState(), LightState::IdleGps);
    rig.c->aircraftState = State::InFlight;
    EXPECT_EQ(l.DeriveState(), LightState::UsingGps);
    rig.c->dronePositingMode = DronePositingMode::GpsP;
    EXPECT_EQ(l.DeriveState(), LightState::UsingGps);
    rig.c->dronePositingMode = DronePositingMode::Attitude;
    EXPECT_EQ(l.DeriveState(), LightState::AttiMode);
    rig.c->aircraftState = State::Locked;
    EXPECT_EQ(l.DeriveState(), LightState::IdleAtti);
    // Set by hand and read at once, with no frame between, because a frame would recompute it from
    // the rotors and clear it again.
    rig.parts.advanced->isCrashed = true;
    EXPECT_EQ(l.DeriveState(), LightState::SevereError);
    rig.parts.rotors[0]->crash = true;  // what the advanced controller recomputes it from
    rig.Frames(1);
    EXPECT_EQ(*l.lightState, LightState::SevereError) << "a drone that is not networked shares it with itself";
}

struct LightCase {
    const char* name;
    LightState state;
    // Whether the slow and the double flicker curve are held at 1 or at 0 for the whole case.
    bool slow, dbl;
    engine::Color front, rear;
};

class LightColorsTest : public ::testing::TestWithParam<LightCase> {};

// Flat curves make the result independent of the time passed in, so 0.5 stands for any moment and
// each case pins one phase of the blink. When in use, the slow curve decides: high gives a red
// front and dark rear, low gives the mode's colour on both. When idle, the double curve lights the
// rear while the front stays red.
TEST_P(LightColorsTest, PaintsFrontAndRearPairs) {
    DroneRig rig;
    DroneLights& l = *rig.parts.lights;
    l.slowFlicking = engine::AnimationCurve::Linear(0, GetParam().slow ? 1.0f : 0.0f, 1, GetParam().slow ? 1.0f : 0.0f);
    l.doubleFlicking = engine::AnimationCurve::Linear(0, GetParam().dbl ? 1.0f : 0.0f, 1, GetParam().dbl ? 1.0f : 0.0f);
    engine::Color front, rear;
    ASSERT_TRUE(l.Colors(GetParam().state, 0.5f, front, rear));
    EXPECT_EQ(front, GetParam().front);
    EXPECT_EQ(rear, GetParam().rear);
}

// Dark is black with an alpha of 1, not a transparent colour, and colours are compared with their
// alpha.
const engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kYellow{1, 0.92156863f, 0.015686275f, 1}, kOff{0, 0, 0, 1};

INSTANTIATE_TEST_SUITE_P(
    States, LightColorsTest,
    ::testing::Values(LightCase{"UsingGpsSteady", LightState::UsingGps, false, false, kGreen, kGreen},
                      LightCase{"UsingGpsBlink", LightState::UsingGps, true, false, kRed, kOff},
                      LightCase{"AttiSteady", LightState::AttiMode, false, false, kYellow, kYellow},
                      LightCase{"AttiBlink", LightState::AttiMode, true, false, kRed, kOff},
                      LightCase{"IdleGpsFlash", LightState::IdleGps, false, true, kRed, kGreen},
                      LightCase{"IdleGpsDark", LightState::IdleGps, true, false, kRed, kOff},
                      LightCase{"IdleAttiFlash", LightState::IdleAtti, false, true, kRed, kYellow},
                      LightCase{"SevereError", LightState::SevereError, true, true, kRed, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

// Emission multiplies all four channels, so red at 2 becomes (2, 0, 0, 2), alpha included.
// FrameStep is called directly because a whole frame would recompute the crash flag set here. For
// a value outside the enumeration, Colors returns false, and its two output colours are not to be
// used.
TEST(DroneLightsTest, DrawsTheEmissionScaledColourAndNothingForAnUnknownState) {
    DroneRig rig;
    DroneLights& l = *rig.parts.lights;
    auto* front = rig.rt.CreateObject("Front")->AddComponent<engine::render::MeshRenderer>();
    l.lightLF = {engine::Ref<engine::render::MeshRenderer>(front)};
    l.emission = 2;
    rig.parts.advanced->isCrashed = true;
    rig.c->emergencyLock = true;
    l.FrameStep(0.02f);
    EXPECT_EQ(front->material.emissiveColor, (engine::Color{2, 0, 0, 2}));
    engine::Color f, r;
    EXPECT_FALSE(l.Colors(static_cast<LightState>(9), 0, f, r));
    EXPECT_FALSE(DroneLights::ValidState(static_cast<LightState>(9)));
    EXPECT_FALSE(DroneLights::ValidState(static_cast<LightState>(-1)));
}

}  // namespace
