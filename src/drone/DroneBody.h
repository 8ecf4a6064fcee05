// SPDX-License-Identifier: MIT
#pragma once
// The rigid body the flight code flies: what the sensor reads and what the
// rotors and the yaw loop push. In the program it is the drone object's
// physics body (RigidbodyDroneBody); tests and benchmarks use a small
// deterministic integrator (IntegratedDroneBody) so a closed loop gives the
// same numbers on every run.
//
// Units: metres, seconds, kilograms, newtons; world axes (left-handed, y up);
// angular velocity in radians per second about world axes. Forces and
// torques act on the next integration step and are then cleared. The body's
// pose is also its object's transform: children (the rotors) read their
// world pose from there. Main thread only.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Tolvik::VavodIdudazore {

class DroneBody {
  public:
    virtual ~DroneBody() = default;

    virtual engine::Vector3 position() const = 0;
    virtual engine::Quaternion rotation() const = 0;
    virtual engine::Vector3 velocity() const = 0;
    virtual engine::Vector3 angularVelocity() const = 0;

    virtual void AddForce(engine::Vector3 force) = 0;
    virtual void AddForceAtPosition(engine::Vector3 force, engine::Vector3 worldPoint) = 0;
    virtual void AddTorque(engine::Vector3 torque) = 0;

    // Teleports the body (a restart or a placement) and sets its velocities.
    virtual void SetPose(engine::Vector3 position, engine::Quaternion rotation) = 0;
    virtual void SetVelocities(engine::Vector3 velocity, engine::Vector3 angularVelocity) = 0;

    // The velocity's rotation into the body's local axes, radians per second.
    engine::Vector3 localAngularVelocity() const {
        return engine::Quaternion::Inverse(rotation()) * angularVelocity();
    }
};

}  // namespace Tolvik::VavodIdudazore
