// SPDX-License-Identifier: MIT
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

// World position, rotation and scale are worked out on each call by recursing up through the
// owners' parents; a root's local values are its world values. The setters convert a world value
// into the parent's space and store it locally, which also stamps the change counter.
Transform* Transform::parent() const {
    Object* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// Moving an ancestor stamps only that ancestor, so the whole chain is walked: own stamp 5 under a
// parent stamped 9 gives 9.
uint64_t Transform::ChainChangedAt() const {
    uint64_t latest = changedAt_;
    for (Object* o = owner_->parent(); o; o = o->parent()) latest = std::max(latest, o->transform().changedAt_);
    return latest;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition()) : localPosition();
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? (p->rotation() * localRotation_).Normalized() : localRotation_;
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

// Undoes TransformPoint in reverse order: translation, rotation, then scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 d = Quaternion::Inverse(rotation()) * (world - position());
    Vector3 s = lossyScale();
    // An axis scaled to 0 can't be inverted; it yields 0 rather than infinity or NaN.
    auto inv = [](float v) { return v == 0 ? 0.0f : 1.0f / v; };
    return {d.x * inv(s.x), d.y * inv(s.y), d.z * inv(s.z)};
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
    Transform* p = parent();
    localRotation_ = p ? (Quaternion::Inverse(p->rotation()) * world).Normalized() : world.Normalized();
    MarkChanged();
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    Vector3 d = worldTarget - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays.
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}

}  // namespace engine
