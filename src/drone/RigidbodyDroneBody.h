// SPDX-License-Identifier: MIT
#pragma once
// The drone's physics body in the program: the flight code's body interface
// over the engine's rigid body on the drone object. The pose is read from
// the object's transform, which the physics world writes after each step.
// Holds a weak handle: once the body is destroyed every read gives zero and
// every push is dropped. Main thread only.

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "src/drone/DroneBody.h"

namespace Tolvik::VavodIdudazore {

class RigidbodyDroneBody : public DroneBody {
  public:
    explicit RigidbodyDroneBody(engine::physics::Rigidbody* body) : body_(body) {}

    engine::physics::Rigidbody* rigidbody() const { return body_.get(); }

    engine::Vector3 position() const override;
    engine::Quaternion rotation() const override;
    engine::Vector3 velocity() const override;
    engine::Vector3 angularVelocity() const override;
    void AddForce(engine::Vector3 force) override;
    void AddForceAtPosition(engine::Vector3 force, engine::Vector3 worldPoint) override;
    void AddTorque(engine::Vector3 torque) override;
    void SetPose(engine::Vector3 position, engine::Quaternion rotation) override;
    void SetVelocities(engine::Vector3 velocity, engine::Vector3 angularVelocity) override;

  private:
    engine::Ref<engine::physics::Rigidbody> body_;
};

}  // namespace Tolvik::VavodIdudazore
