// SPDX-License-Identifier: MIT
// The drone as the program flies it: on the physics world's body, from the
// ground of a static box.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "src/drone/DroneAdvancedController.h"
#include "src/drone/DroneController.h"
#include "src/drone/DroneFlight.h"
#include "src/drone/DroneSensor.h"
#include "src/drone/RandomForce.h"
#include "src/drone/Rotor.h"

namespace {

using namespace Tolvik::VavodIdudazore;
using State = DroneController::AircraftState;

TEST(PhysicsFlightTest, RestsWithoutCrashingTakesOffAndHovers) {
    engine::Runtime rt;
    // This is the same 0.02 s that each Step below gets, so physics time and frame time advance
    // together.
    rt.time().fixedDeltaTime = 0.02;
    engine::physics::CreatePhysicsWorld(rt, *rt.activeScene());
    engine::Object* ground = rt.CreateObject("Ground");
    auto* box = ground->AddComponent<engine::physics::BoxCollider>();
    box->SetSize({100, 1, 100});
    box->SetStatic(true);
    // The box is 1 m thick and centred half a metre down, which puts its top face at height 0. The
    // drone starts just above it at 0.06.
    ground->transform().SetPosition({0, -0.5f, 0});
    engine::Object* drone = rt.CreateObject("Drone");
    drone->transform().SetPosition({0, 0.06f, 0});
    // No body is passed in here, unlike in the tests that bring their own IntegratedDroneBody.
    DroneFlightParts p = AddDroneFlight(*drone, DroneTuning{});
    // Fixed seeds repeat the same noise and gusts on each run, so the limits below do not depend
    // on luck.
    p.sensor->seed = 1;
    p.randomForce->seed = 2;
    DroneController& c = *p.controller;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) rt.Step(0.02);
    };

    frames(50);  // resting on the ground
    EXPECT_FALSE(p.advanced->isCrashed) << "the crash guards clear flat ground";
    // The take-off input is held for 105 frames, or 2.1 s, and let go before the throttle goes up.
    // Six seconds of climb and six of centred stick follow, so the drone has settled when the
    // hover is measured.
    c.takeOffHeld = true;
    frames(105);
    c.takeOffHeld = false;
    c.throttle = 1;
    frames(300);
    ASSERT_EQ(c.aircraftState, State::InFlight);
    c.throttle = 0;
    frames(300);
    const engine::Vector3 held = drone->transform().position();
    EXPECT_GT(held.y, 10);
    float worst = 0;
    // Five seconds are checked frame by frame, so a passing swing counts as much as a lasting
    // drift.
    for (int i = 0; i < 250; ++i) {
        frames(1);
        worst = std::max(worst, engine::Vector3::Distance(drone->transform().position(), held));
    }
    EXPECT_LT(worst, 0.15f);
    EXPECT_FALSE(p.advanced->isCrashed);
}

}  // namespace
