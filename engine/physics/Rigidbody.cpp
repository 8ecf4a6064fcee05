// SPDX-License-Identifier: MIT
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine::physics {

// Holds a body's settings and passes them to the physics world, whose record of the body, with its
// Bullet object, sits behind the untyped entry_. Setters such as SetMass store the value and then
// tell the world, if there is one, that the body changed. Velocity and force calls go through
// PreparedEntry, which flushes the world when the record has no Bullet body yet, and then through
// SimulatedBody, which filters out bodies that are not simulated. OnEnable joins the world;
// OnDisable, OnDestroy and the destructor leave it.
void* Rigidbody::PreparedEntry() const {
    auto* e = static_cast<BodyEntry*>(entry_);
    if (e && !e->rb && world_) world_->impl_->Flush();
    return entry_;
}

namespace {

// Null when there is no record, no Bullet body or no simulation, so callers need just one test
// before they skip or fall back.
btRigidBody* SimulatedBody(void* entry) {
    auto* e = static_cast<BodyEntry*>(entry);
    return e && e->rb && e->simulated ? e->rb.get() : nullptr;
}

}  // namespace

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::SetMass(float kg) {
    if (mass_ == kg) return;
    // The negated test also refuses NaN, which compares false with everything.
    if (!(kg > 0)) {
        Log::Error("[Rigidbody.SetMass] the mass must be above 0 kg; mass kept");
        return;
    }
    mass_ = kg;
    if (world_) world_->BodyChanged(*this);
}

// A negative drag would push the per-step factor 1 - drag x step above 1 and speed the body up, so
// it is stored as 0.
void Rigidbody::SetDrag(float d) { drag_ = d < 0 ? 0 : d; }
void Rigidbody::SetAngularDrag(float d) { angularDrag_ = d < 0 ? 0 : d; }

void Rigidbody::SetUseGravity(bool g) {
    if (useGravity_ == g) return;
    useGravity_ = g;
    if (world_) world_->BodyChanged(*this);
}

void Rigidbody::SetKinematic(bool k) {
    if (isKinematic_ == k) return;
    isKinematic_ = k;
    // A driven body counts as kinematic whatever this flag says, so the world need not hear of the
    // change.
    if (world_ && !driven_) world_->BodyChanged(*this);
}

void Rigidbody::SetDrivenByController(bool d) {
    if (driven_ == d) return;
    driven_ = d;
    if (world_) world_->BodyChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool f) {
    if (freezeRotation_ == f) return;
    freezeRotation_ = f;
    if (world_) world_->BodyChanged(*this);
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    if (centerOfMass_ == local) return;
    centerOfMass_ = local;
    if (world_) world_->BodyChanged(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const { return transform().TransformPoint(centerOfMass_); }

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* rb = SimulatedBody(PreparedEntry())) return bt::Point(rb->getLinearVelocity());
    // With no record, the value kept by SetVelocity is the answer.
    return entry_ ? Vector3{} : velocity_;  // kinematic: zero
}

void Rigidbody::SetVelocity(Vector3 v) {
    velocity_ = v;
    if (btRigidBody* rb = SimulatedBody(PreparedEntry())) {
        rb->setLinearVelocity(bt::Point(v));
        // Bullet puts resting bodies to sleep and does not move them; waking the body lets the new
        // velocity take effect.
        rb->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* rb = SimulatedBody(PreparedEntry())) return bt::Angular(rb->getAngularVelocity());
    return entry_ ? Vector3{} : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    if (btRigidBody* rb = SimulatedBody(PreparedEntry())) {
        rb->setAngularVelocity(bt::Angular(w));
        rb->activate(true);
    }
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // Adds the spin's share, w x r, with r measured from the centre of mass. At 2 rad/s about +y,
    // a point 3 m along +x gains (0, 0, -6) m/s.
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    btRigidBody* rb = SimulatedBody(PreparedEntry());
    // Forces are not stored: one added to a kinematic body, or to a body without a world, is
    // dropped.
    if (!rb) return;
    switch (mode) {
        case ForceMode::Force:
            rb->applyCentralForce(bt::Point(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying first cancels it: 3 m/s² on a 10
            // kg body is applied as 30 N.
            rb->applyCentralForce(bt::Point(force * mass_));
            break;
        case ForceMode::Impulse:
            rb->applyCentralImpulse(bt::Point(force));
            break;
        case ForceMode::VelocityChange:
            rb->setLinearVelocity(rb->getLinearVelocity() + bt::Point(force));
            break;
    }
    rb->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
    AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
    btRigidBody* rb = SimulatedBody(PreparedEntry());
    if (!rb) return;
    AddForce(force, mode);
    // The turning part: the torque of the force about the centre of mass.
    const Vector3 arm = worldPosition - worldCenterOfMass();
    // For example, 10 N along +z at an arm of 2 m along +x gives a torque of (0, -20, 0).
    AddTorque(Vector3::Cross(arm, force), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* rb = SimulatedBody(PreparedEntry());
    // With rotation frozen no torque is applied, so AddForceAtPosition then only pushes the body.
    if (!rb || freezeRotation_) return;
    const btVector3 t = bt::Angular(torque);
    switch (mode) {
        case ForceMode::Force:
            rb->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Angular acceleration whatever the inertia: the torque that gives it.
            rb->applyTorque(rb->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            rb->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            rb->setAngularVelocity(rb->getAngularVelocity() + t);
            break;
    }
    rb->activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 localTorque, ForceMode mode) {
    AddTorque(transform().TransformDirection(localTorque), mode);
}

void Rigidbody::MovePosition(Vector3 position) {
    auto* e = static_cast<BodyEntry*>(entry_);
    if (e && !e->simulated) {
        // MovePosition and MoveRotation share one pending pose. The first call fills the other
        // half from the transform, so no stale rotation is applied; a later call leaves the half
        // already set alone.
        if (!e->hasPendingPose) e->pendingRotation = transform().rotation();
        e->hasPendingPose = true;
        e->pendingPosition = position;
        return;
    }
    transform().SetPosition(position);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    auto* e = static_cast<BodyEntry*>(entry_);
    if (e && !e->simulated) {
        if (!e->hasPendingPose) e->pendingPosition = transform().position();
        e->hasPendingPose = true;
        e->pendingRotation = rotation;
        return;
    }
    transform().SetRotation(rotation);
}

void Rigidbody::OnEnable() {
    // Keeps a body that already has a world from being added again.
    if (world_) return;
    if (PhysicsWorld* w = PhysicsWorld::Of(object())) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->RemoveBody(*this);
}

}  // namespace engine::physics
