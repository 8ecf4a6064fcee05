// SPDX-License-Identifier: MIT
#pragma once
// A drone with every flight part on the deterministic integrator, stepped
// through the real runtime at the fixed step (one fixed step per frame, so
// the sensor and the sticks are sampled between steps as in the program).

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "src/drone/DroneAdvancedController.h"
#include "src/drone/DroneController.h"
#include "src/drone/DroneFlight.h"
#include "src/drone/DroneSensor.h"
#include "src/drone/IntegratedDroneBody.h"
#include "src/drone/RandomForce.h"
#include "src/drone/Rotor.h"

namespace Tolvik::VavodIdudazore::Testing {

using State = DroneController::AircraftState;

struct DroneRig {
    static constexpr float kStep = 0.02f;

    engine::Runtime rt;
    std::shared_ptr<IntegratedDroneBody> body = std::make_shared<IntegratedDroneBody>();
    engine::Object* drone = nullptr;
    DroneFlightParts parts;
    DroneController* c = nullptr;

    // `start` is the drone's resting place (its centre), on flat ground.
    explicit DroneRig(const DroneTuning& t = {}, engine::Vector3 start = {0, 0.05f, 0}, uint32_t seed = 1) {
        auto system = std::make_shared<IntegratedBodySystem>();
        system->Add(body);
        rt.AddSystem(system);
        rt.time().fixedDeltaTime = kStep;
        drone = rt.CreateObject("Drone");
        body->mass = t.mass;
        body->inertia = IntegratedDroneBody::BoxInertia(t.mass, t.bodySize);
        body->drag = t.drag;
        body->angularDrag = t.angularDrag;
        body->groundHeight = start.y - t.bodySize.y * 0.5f;
        body->restHeight = t.bodySize.y * 0.5f;
        body->transform = &drone->transform();
        body->SetPose(start, engine::Quaternion::Identity());
        parts = AddDroneFlight(*drone, t, body);
        parts.sensor->seed = seed;
        parts.randomForce->seed = seed + 1;
        c = parts.controller;
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kStep);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }
    void Sticks(float throttle, float rudder = 0, float pitch = 0, float roll = 0) {
        c->throttle = throttle;
        c->rudder = rudder;
        c->verticalAxis = pitch;
        c->horizontalAxis = roll;
    }
    // Unlocks, takes off with full throttle and climbs until `height` above
    // the start, then centres the sticks.
    void TakeOffTo(float height) {
        c->takeOffHeld = true;
        Seconds(2.1f);
        c->takeOffHeld = false;
        Sticks(1);
        const float top = body->position().y + height;
        for (int i = 0; i < 3000 && body->position().y < top; ++i) Frames(1);
        Sticks(0);
    }
    engine::Vector3 Position() const { return body->position(); }
};

}  // namespace Tolvik::VavodIdudazore::Testing
