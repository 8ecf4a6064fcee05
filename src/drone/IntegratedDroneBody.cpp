// SPDX-License-Identifier: MIT
#include "src/drone/IntegratedDroneBody.h"

#include <algorithm>
#include <cmath>

namespace Tolvik::VavodIdudazore {

namespace {

// Multiplied by the step, each rate is the fraction removed in that step: at 0.02 s friction takes
// 16 % of the speed and levelling 20 % of the tilt.
constexpr float kGroundFriction = 8;  // per second, horizontal slowing while resting
constexpr float kGroundLevelling = 10;  // per second, tilt taken out while resting

engine::Vector3 Div(engine::Vector3 a, engine::Vector3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }

}  // namespace

void IntegratedDroneBody::AddForceAtPosition(engine::Vector3 force, engine::Vector3 worldPoint) {
    force_ += force;
    // The lever arm runs from the pose at the time of the call, so a push through the centre adds
    // no torque.
    torque_ += engine::Vector3::Cross(worldPoint - position_, force);
}

// Writes the transform at once so children see the new pose before the next step. Velocities and
// forces already added are kept.
void IntegratedDroneBody::SetPose(engine::Vector3 position, engine::Quaternion rotation) {
    position_ = position;
    rotation_ = rotation.Normalized();
    WriteTransform();
}

void IntegratedDroneBody::SetVelocities(engine::Vector3 velocity, engine::Vector3 angularVelocity) {
    velocity_ = velocity;
    angularVelocity_ = angularVelocity;
}

void IntegratedDroneBody::Integrate(float dt) {
    // Returning here keeps the accumulated forces for the next positive step.
    if (dt <= 0) return;
    // Linear: forces and gravity, then the drag rule.
    velocity_ += (force_ / mass + gravity) * dt;
    // The floor at 0 stops a large drag x dt from reversing the motion; drag 0.2 at 0.02 s leaves
    // a factor of 0.996.
    velocity_ *= std::max(0.0f, 1 - drag * dt);
    // Angular, in the body's axes where the inertia is diagonal (with the
    // gyroscopic term, so a spinning body precesses as a real one would).
    const engine::Quaternion inv = engine::Quaternion::Inverse(rotation_);
    engine::Vector3 w = inv * angularVelocity_;
    const engine::Vector3 tau = inv * torque_;
    const engine::Vector3 iw = engine::Vector3::Scale(inertia, w);
    w += Div(tau - engine::Vector3::Cross(w, iw), inertia) * dt;
    angularVelocity_ = rotation_ * w;
    angularVelocity_ *= std::max(0.0f, 1 - angularDrag * dt);
    // Each push counts for one step only, so callers must add their forces again before every
    // Integrate.
    force_ = {};
    torque_ = {};

    position_ += velocity_ * dt;
    const float rate = angularVelocity_.Magnitude();
    // The axis below is the angular velocity divided by its length, so a body that hardly turns
    // skips the division.
    if (rate > 1e-9f) {
        const float degrees = rate * dt * 57.29577951308232f;
        // The axis is in world space, hence the new turn multiplies from the left. At 1 rad/s a
        // 0.02 s step turns 1.15 degrees; normalizing stops rounding from building up.
        rotation_ = (engine::Quaternion::AngleAxis(degrees, angularVelocity_ / rate) * rotation_).Normalized();
    }

    grounded_ = false;
    // Gravity moves a resting body about 4 mm down in a 0.02 s step before this test, so it is
    // found grounded again each time.
    if (hasGround && position_.y < groundHeight + restHeight) {
        grounded_ = true;
        position_.y = groundHeight + restHeight;
        // Only downward speed is removed; an upward one survives, so the drone can lift off.
        velocity_.y = std::max(velocity_.y, 0.0f);
        const float slow = std::max(0.0f, 1 - kGroundFriction * dt);
        velocity_.x *= slow;
        velocity_.z *= slow;
        angularVelocity_ *= slow;
        // Levelling aims at the present heading without tilt, so a landed drone settles flat
        // without being turned.
        const float yaw = rotation_.EulerAngles().y;
        rotation_ = engine::Quaternion::Slerp(rotation_, engine::Quaternion::Euler(0, yaw, 0),
                                              std::min(1.0f, kGroundLevelling * dt));
    }
    WriteTransform();
}

engine::Vector3 IntegratedDroneBody::BoxInertia(float m, engine::Vector3 s) {
    // Each axis uses the two sides across it. For 1.4 kg and 0.36 x 0.1 x 0.36 m this gives about
    // 0.016 for x and z and 0.030 for y.
    return {m / 12 * (s.y * s.y + s.z * s.z), m / 12 * (s.x * s.x + s.z * s.z), m / 12 * (s.x * s.x + s.y * s.y)};
}

void IntegratedDroneBody::WriteTransform() {
    if (transform) transform->SetPositionAndRotation(position_, rotation_);
}

void IntegratedBodySystem::OnStage(engine::FrameStage stage, engine::Runtime& runtime) {
    if (stage != engine::FrameStage::FixedStep) return;
    // Falls back to 0.02 s when the runtime has no positive fixed step, as Integrate would
    // otherwise do nothing.
    const float dt = static_cast<float>(runtime.time().fixedDeltaTime > 0 ? runtime.time().fixedDeltaTime : 0.02);
    for (auto& b : bodies_) b->Integrate(dt);
}

}  // namespace Tolvik::VavodIdudazore
