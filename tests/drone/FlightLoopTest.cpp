// SPDX-License-Identifier: MIT
// The flight controller closed around the integrator, with gusts and the
// barometer's noise on and their draws seeded: hover, the height cap, the
// return flight after a restore, landing, and the P-GPS points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "src/drone/Utility.h"
#include "tests/drone/DroneRig.h"

namespace {

using namespace Tolvik::VavodIdudazore;
using namespace Tolvik::VavodIdudazore::Testing;

// Height is left out, so climb or sink does not count against a hold of place. Points (0, 1, 0)
// and (3, 9, 4) are 5 m apart here.
float Horizontal(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

TEST(FlightLoopTest, HoverHoldsWithinTenCentimetresForTenSeconds) {
    DroneRig rig;
    rig.TakeOffTo(10);
    ASSERT_EQ(rig.c->aircraftState, State::InFlight);
    rig.Seconds(5);  // the climb's momentum settles
    const engine::Vector3 held = rig.Position();
    ASSERT_GT(held.y, 9);
    float worst = 0;
    // Frames run at 50 a second, so 500 of them are the ten seconds. The distance is taken on
    // every frame and the largest one kept, so a short swing fails the test even if the drone has
    // come back by the end.
    for (int i = 0; i < 500; ++i) {
        rig.Frames(1);
        worst = std::max(worst, engine::Vector3::Distance(rig.Position(), held));
    }
    EXPECT_LT(worst, 0.1f);
    EXPECT_TRUE(rig.c->_inAssistantHoveringMode);
}

TEST(FlightLoopTest, AFullClimbLevelsOffAtTheCeilingAboveHome) {
    DroneRig rig({}, {0, 5.05f, 0});  // home on a 5 m roof
    rig.TakeOffTo(1);
    rig.Sticks(1);
    float highest = 0;
    // 5000 frames are 100 s with the stick fully up, long enough to reach the ceiling and then
    // press against it. The highest point is recorded along the way, because the final height
    // alone would hide an overshoot.
    for (int i = 0; i < 5000; ++i) {
        rig.Frames(1);
        highest = std::max(highest, rig.Position().y);
    }
    // The cap counts from home, not from world zero. With home near 5.05 the ceiling is near
    // 125.05, so a drone stopped at a world height of 120 would end about 5 m low and miss the 1 m
    // tolerance.
    const float ceiling = rig.c->home.y + 120;
    EXPECT_NEAR(rig.Position().y, ceiling, 1.0f) << "held near the ceiling with the stick still up";
    EXPECT_LT(highest, ceiling + 1.0f);
    // The height the controller aims for is limited as well as the height reached. The extra 1e-3
    // only absorbs float rounding.
    EXPECT_LE(rig.c->_pidTargetHeight, ceiling + 1e-3f);
    EXPECT_LT(std::abs(rig.body->velocity().y), 0.3f);
}

TEST(FlightLoopTest, ARestoredReturnFlightEndsInFlightAboveHome) {
    DroneRig rig({}, {20, 0.05f, -15});
    rig.TakeOffTo(8);
    // Written after the take-off, so it replaces whatever home the rig has by then. The drone
    // starts 20 m and 15 m off, which leaves a straight flight of 25 m over the ground.
    rig.c->home = {0, 0.05f, 0};  // the restored home is elsewhere
    rig.c->aircraftState = State::ReturningHome;
    // The return flight ends 30 m above home, so the drone has to climb from about 8 m as well as
    // cross to home.
    const engine::Vector3 goal = rig.c->home + engine::Vector3{0, 30, 0};
    int frames = 0;
    // The frame limit is one minute, so a flight that never arrives fails the assertion below with
    // its frame count instead of hanging the run.
    while (rig.c->aircraftState == State::ReturningHome && frames < 60 * 50) {
        rig.Frames(1);
        ++frames;
    }
    ASSERT_EQ(rig.c->aircraftState, State::InFlight) << "after " << frames << " frames";
    EXPECT_FALSE(rig.c->_inPointFlying);
    EXPECT_LT(engine::Vector3::Distance(rig.Position(), goal), 0.2f);
    // The wrap into half turns makes a yaw of 359 count as -1, so both sides of north pass.
    EXPECT_LT(std::abs(Utility::Inferiorize(rig.c->WorldYaw())), 2.0f) << "faces north";
    rig.Seconds(2);
    EXPECT_LT(engine::Vector3::Distance(rig.Position(), goal), 0.2f) << "and holds there";
}

TEST(FlightLoopTest, TheRudderTurnsTheDroneAtTheModesRateAndPitchFliesAlongTheNewHeading) {
    DroneRig rig;
    rig.TakeOffTo(5);
    rig.Seconds(2);
    rig.Sticks(0, 1);
    rig.Seconds(5);
    // The rudder is released before the reading, and the two centred seconds let the body catch up
    // with the target heading. Five seconds at 6 degrees a second give the 30 degrees.
    rig.Sticks(0);
    rig.Seconds(2);
    EXPECT_NEAR(rig.c->targetDirection, 30, 0.5f) << "6 degrees a second in the normal mode";
    EXPECT_NEAR(Utility::Inferiorize(rig.c->WorldYaw()), 30, 1.0f);
    const engine::Vector3 from = rig.Position();
    rig.Sticks(0, 0, 1);
    rig.Seconds(2);
    const engine::Vector3 d = rig.Position() - from;
    // Heading 30 degrees: forward is (sin 30, 0, cos 30).
    EXPECT_GT(d.z, 3);
    // The ratio of the two legs gives the course without depending on how far the drone got. At 30
    // degrees it is about 0.577. The check on z before it makes sure the drone really moved, since
    // a tiny divisor would make the ratio meaningless.
    EXPECT_NEAR(d.x / d.z, std::tan(30 * 3.14159265f / 180), 0.1f);
}

TEST(FlightLoopTest, ALandingLocksTheMotors) {
    DroneRig rig;
    rig.TakeOffTo(4);
    rig.Seconds(2);
    rig.Sticks(-0.3f);  // sink gently
    // The loop ends at the touch-down or after 3000 frames, which is one minute. The assertion
    // after it tells the two apart.
    for (int i = 0; i < 3000 && !rig.body->grounded(); ++i) rig.Frames(1);
    ASSERT_TRUE(rig.body->grounded());
    EXPECT_EQ(rig.c->aircraftState, State::InFlight) << "a touch-down alone does not lock";
    rig.Sticks(-1);  // full down: motors off, landing detected
    rig.Seconds(0.6f);
    EXPECT_TRUE(rig.c->inLanding);
    // With the 0.6 s before, this makes 2.2 s of full down stick. The landing is under way at the
    // first reading and has ended in the locked state by the second.
    rig.Seconds(1.6f);
    EXPECT_EQ(rig.c->aircraftState, State::Locked);
    EXPECT_FALSE(rig.c->inLanding);
    // The rotors get two more frames after the lock before their power is read.
    rig.Frames(2);
    for (auto* r : rig.parts.rotors) EXPECT_EQ(r->currentPower, 0);
}

TEST(FlightLoopTest, RudderIsIgnoredWhileLanding) {
    DroneRig rig;
    rig.TakeOffTo(2);
    rig.Sticks(-0.5f);
    for (int i = 0; i < 3000 && !rig.body->grounded(); ++i) rig.Frames(1);
    rig.Sticks(-1);
    rig.Seconds(0.6f);
    ASSERT_TRUE(rig.c->inLanding);
    const float heading = rig.c->targetDirection;
    // The throttle stays fully down while full rudder is added, so the landing goes on. In the
    // normal mode half a second of rudder would otherwise turn the target by 3 degrees.
    rig.Sticks(-1, 1);
    rig.Seconds(0.5f);
    EXPECT_FLOAT_EQ(rig.c->targetDirection, heading);
}

TEST(FlightLoopTest, PGpsStartsWhereTheDroneIs) {
    // The start is about 47 m from the world origin, so a target point left at zero would show as
    // a long flight away from here.
    DroneRig rig({}, {40, 0.05f, 25});
    rig.c->dronePositingMode = DronePositingMode::GpsP;
    rig.TakeOffTo(6);
    rig.Seconds(4);
    const engine::Vector3 here = rig.Position();
    rig.Seconds(4);
    EXPECT_LT(Horizontal(rig.Position(), here), 0.3f) << "centred sticks keep the drone, not the world origin";

    // Switching into P-GPS after a flight in GPS starts from the new place too.
    rig.c->dronePositingMode = DronePositingMode::Gps;
    rig.Sticks(0, 0, 1, 0);
    rig.Seconds(3);
    rig.Sticks(0);
    rig.Seconds(6);
    const engine::Vector3 there = rig.Position();
    // The drone must have travelled well clear of the first place. Otherwise a target point still
    // left there would pass the next check unnoticed.
    ASSERT_GT(Horizontal(there, here), 10);
    rig.c->dronePositingMode = DronePositingMode::GpsP;
    rig.Seconds(4);
    EXPECT_LT(Horizontal(rig.Position(), there), 0.5f);

    // A pitch stick moves the target point, which the drone follows.
    rig.Sticks(0, 0, 0.5f, 0);
    rig.Seconds(2);
    rig.Sticks(0);
    rig.Seconds(6);
    // Half stick times 15 m/s times 2 s moves the target 15 m along z. The six centred seconds
    // before this give the drone time to close up to it.
    EXPECT_NEAR(rig.Position().z - there.z, 0.5f * 15 * 2, 1.5f);
}

TEST(FlightLoopTest, TheReturnFlightStopsOnACrashAndOnARestart) {
    // Each pass builds a new rig, so the crashed rotor of the first does not carry over into the
    // second.
    for (const bool crash : {true, false}) {
        SCOPED_TRACE(crash ? "crash" : "restart");
        DroneRig rig;
        rig.TakeOffTo(5);
        rig.c->home = {30, 0, 30};
        rig.c->aircraftState = State::ReturningHome;
        rig.Seconds(1);
        // Proves that the point flight had begun, since the check after the interruption would
        // also pass if it had never started.
        ASSERT_TRUE(rig.c->_inPointFlying);
        if (crash)
            rig.parts.rotors[2]->crash = true;
        else
            rig.c->aircraftState = State::Locked;
        rig.Frames(2);
        EXPECT_FALSE(rig.c->_inPointFlying);
        for (auto* r : rig.parts.rotors) EXPECT_EQ(r->currentPower, 0);
        // A crash ends the point flight and cuts the power but leaves the state at ReturningHome.
        // In the restart case the state is the Locked written above.
        EXPECT_EQ(rig.c->aircraftState, crash ? State::ReturningHome : State::Locked);
    }
}

}  // namespace
