// SPDX-License-Identifier: MIT
#include "src/drone/RigidbodyDroneBody.h"

#include "engine/core/Transform.h"

namespace Tolvik::VavodIdudazore {

// The weak handle is looked up anew on each call here and in the methods below, so no raw pointer
// outlives the call.
engine::Vector3 RigidbodyDroneBody::position() const {
    auto* b = body_.get();
    return b ? b->transform().position() : engine::Vector3{};
}

engine::Quaternion RigidbodyDroneBody::rotation() const {
    auto* b = body_.get();
    // A lost body gives the identity, not a zero quaternion, so directions turned by it stay
    // unchanged and usable.
    return b ? b->transform().rotation() : engine::Quaternion::Identity();
}

engine::Vector3 RigidbodyDroneBody::velocity() const {
    auto* b = body_.get();
    return b ? b->velocity() : engine::Vector3{};
}

engine::Vector3 RigidbodyDroneBody::angularVelocity() const {
    auto* b = body_.get();
    return b ? b->angularVelocity() : engine::Vector3{};
}

void RigidbodyDroneBody::AddForce(engine::Vector3 force) {
    if (auto* b = body_.get()) b->AddForce(force);
}

void RigidbodyDroneBody::AddForceAtPosition(engine::Vector3 force, engine::Vector3 worldPoint) {
    // The point stays in world coordinates; passing a local offset would give the wrong lever arm.
    if (auto* b = body_.get()) b->AddForceAtPosition(force, worldPoint);
}

void RigidbodyDroneBody::AddTorque(engine::Vector3 torque) {
    if (auto* b = body_.get()) b->AddTorque(torque);
}

// Moves the object only. To place the drone at rest, a caller must also use SetVelocities, since
// this function sets no speed.
void RigidbodyDroneBody::SetPose(engine::Vector3 position, engine::Quaternion rotation) {
    if (auto* b = body_.get()) b->transform().SetPositionAndRotation(position, rotation);
}

void RigidbodyDroneBody::SetVelocities(engine::Vector3 velocity, engine::Vector3 angularVelocity) {
    // One lookup serves both writes, so either both velocities are set or neither is.
    if (auto* b = body_.get()) {
        b->SetVelocity(velocity);
        b->SetAngularVelocity(angularVelocity);
    }
}

}  // namespace Tolvik::VavodIdudazore
