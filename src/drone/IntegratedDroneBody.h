// SPDX-License-Identifier: MIT
#pragma once
// A deterministic stand-in for the drone's physics body, for tests and
// benchmarks: one rigid body with a diagonal inertia, gravity, the engine's
// linear and angular drag rule (velocity x max(0, 1 - drag x step)), and a
// flat ground at `groundHeight` that stops it from sinking (its centre
// cannot go below groundHeight + `restHeight`; landing kills the downward
// speed, and friction and a levelling pull act while it rests). Integration
// is semi-implicit Euler, so the same forces give the same numbers on every
// run.
//
// After each Integrate the pose is written into `transform` (the drone
// object's, when given), so child objects such as the rotors read their
// world pose as they do in the program. IntegratedBodySystem steps every
// registered body at the runtime's fixed-step stage, where the physics world
// steps in the program. Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "src/drone/DroneBody.h"

namespace Tolvik::VavodIdudazore {

class IntegratedDroneBody : public DroneBody {
  public:
    float mass = 1;
    engine::Vector3 inertia{0.01f, 0.02f, 0.01f};  // kg m^2 about the local axes
    float drag = 0;
    float angularDrag = 0.05f;
    engine::Vector3 gravity{0, -9.81f, 0};
    bool hasGround = true;
    float groundHeight = 0;
    float restHeight = 0.05f;  // the centre's height above the ground at rest
    engine::Transform* transform = nullptr;

    engine::Vector3 position() const override { return position_; }
    engine::Quaternion rotation() const override { return rotation_; }
    engine::Vector3 velocity() const override { return velocity_; }
    engine::Vector3 angularVelocity() const override { return angularVelocity_; }
    void AddForce(engine::Vector3 force) override { force_ += force; }
    void AddForceAtPosition(engine::Vector3 force, engine::Vector3 worldPoint) override;
    void AddTorque(engine::Vector3 torque) override { torque_ += torque; }
    void SetPose(engine::Vector3 position, engine::Quaternion rotation) override;
    void SetVelocities(engine::Vector3 velocity, engine::Vector3 angularVelocity) override;

    // One step of `dt` seconds with the forces added since the last one.
    void Integrate(float dt);
    bool grounded() const { return grounded_; }

    // Inertia of a solid box of `size` (metres) and `mass`, as the physics
    // world gives a body whose one shape is that box.
    static engine::Vector3 BoxInertia(float mass, engine::Vector3 size);

  private:
    void WriteTransform();
    engine::Vector3 position_;
    engine::Quaternion rotation_;
    engine::Vector3 velocity_, angularVelocity_;
    engine::Vector3 force_, torque_;
    bool grounded_ = false;
};

class IntegratedBodySystem : public engine::RuntimeSystem {
  public:
    void Add(std::shared_ptr<IntegratedDroneBody> body) { bodies_.push_back(std::move(body)); }
    void OnStage(engine::FrameStage stage, engine::Runtime& runtime) override;

  private:
    std::vector<std::shared_ptr<IntegratedDroneBody>> bodies_;
};

}  // namespace Tolvik::VavodIdudazore
