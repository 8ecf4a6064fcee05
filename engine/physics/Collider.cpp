// SPDX-License-Identifier: MIT
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

namespace {

// The shape in world space: its centre, rotation and scaled sizes.
struct WorldShape {
    ColliderShape desc;
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;  // box
    float radius = 0;     // sphere, capsule
    Vector3 p1, p2;       // capsule cap centres
};

// Reads the transform at the moment of the call and not the world's record, so ContainsPoint and
// ClosestPoint also work for a collider that has joined no world. Sizes the kind does not use keep
// their defaults.
WorldShape ToWorld(const Collider& c) {
    WorldShape w;
    w.desc = c.shape();
    const Transform& t = c.transform();
    const Vector3 s = t.lossyScale();
    // A mirrored object has a negative scale. Taking absolute values keeps the box extents from
    // turning negative, which std::clamp in ClosestPoint relies on: its low bound must not exceed
    // its high one.
    const Vector3 a{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    w.rotation = t.rotation();
    w.center = t.TransformPoint(c.center());
    w.halfExtents = Vector3::Scale(w.desc.halfExtents, a);
    switch (w.desc.kind) {
        case ColliderShape::Kind::Sphere:
            // The shape stays a sphere under uneven scale, so the largest axis wins: radius 0.5
            // under scale (1, 2, 3) gives 1.5.
            w.radius = w.desc.radius * std::max({a.x, a.y, a.z});
            break;
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(w.desc.direction, 0, 2);
            const float along = axis == 0 ? a.x : (axis == 1 ? a.y : a.z);
            const float across = axis == 0 ? std::max(a.y, a.z)
                                           : (axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y));
            w.radius = w.desc.radius * across;
            // Half the distance between the cap centres. With radius 0.5, height 2, axis y and
            // scale (1, 2, 3), across is 3 and the radius 1.5, so half is 2 * 2 / 2 - 1.5 = 0.5.
            // When the scaled caps take up the whole height, half is 0 and both centres meet.
            const float half = std::max(0.0f, w.desc.height * along / 2 - w.radius);
            Vector3 dir = axis == 0 ? Vector3::Right() : (axis == 1 ? Vector3::Up() : Vector3::Forward());
            dir = w.rotation * dir;
            w.p1 = w.center - dir * half;
            w.p2 = w.center + dir * half;
            break;
        }
        default:
            break;
    }
    return w;
}

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    // Coinciding ends leave no direction to project on, and len2 would be a zero or tiny divisor
    // below.
    if (len2 < 1e-12f) return a;
    const float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Tolerance for "on the surface" (metres).
constexpr float kSurfaceTolerance = 1e-4f;

}  // namespace

// The derived part is already gone here, so removal must not call shape() on this collider.
Collider::~Collider() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(Vector3 c) {
    if (center_ == c) return;
    center_ = c;
    ShapeChanged();
}

void Collider::SetStatic(bool s) {
    if (isStatic_ == s) return;
    isStatic_ = s;
    ShapeChanged();
}

void Collider::SetFriction(float f) {
    if (friction_ == f) return;
    friction_ = f;
    ShapeChanged();
}

void Collider::SetBounciness(float b) {
    if (bounciness_ == b) return;
    bounciness_ = b;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? object().GetComponentInParent<Rigidbody>(true) : nullptr;
}

// Outside a world there is nothing to rebuild: the new values wait in the fields and are read on
// joining.
void Collider::ShapeChanged() {
    if (world_) world_->RebuildCollider(*this);
}

void Collider::OnEnable() {
    // Keeps a collider that has already joined from being added a second time.
    if (world_) return;
    if (PhysicsWorld* w = PhysicsWorld::Of(object())) w->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    if (world_) world_->RemoveCollider(*this);
}

bool Collider::ContainsPoint(Vector3 p) const {
    const WorldShape w = ToWorld(*this);
    switch (w.desc.kind) {
        case ColliderShape::Kind::Box: {
            // Undoing the rotation brings the point into the box's own axes, where one comparison
            // per axis is enough. The scale is already in halfExtents, so it must not be undone
            // here as well.
            const Vector3 q = Quaternion::Inverse(w.rotation) * (p - w.center);
            return std::fabs(q.x) <= w.halfExtents.x + kSurfaceTolerance &&
                   std::fabs(q.y) <= w.halfExtents.y + kSurfaceTolerance &&
                   std::fabs(q.z) <= w.halfExtents.z + kSurfaceTolerance;
        }
        case ColliderShape::Kind::Sphere:
            return Vector3::Distance(p, w.center) <= w.radius + kSurfaceTolerance;
        case ColliderShape::Kind::Capsule:
            return Vector3::Distance(p, ClosestOnSegment(p, w.p1, w.p2)) <= w.radius + kSurfaceTolerance;
        case ColliderShape::Kind::Mesh:
            return false;
    }
    return false;
}

Vector3 Collider::ClosestPoint(Vector3 p) const {
    const WorldShape w = ToWorld(*this);
    switch (w.desc.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 q = Quaternion::Inverse(w.rotation) * (p - w.center);
            q = {std::clamp(q.x, -w.halfExtents.x, w.halfExtents.x),
                 std::clamp(q.y, -w.halfExtents.y, w.halfExtents.y),
                 std::clamp(q.z, -w.halfExtents.z, w.halfExtents.z)};
            return w.center + w.rotation * q;
        }
        case ColliderShape::Kind::Sphere: {
            const Vector3 d = p - w.center;
            const float len = d.Magnitude();
            // With a non-negative radius the division is reached only when len is above zero, so a
            // point at the centre is returned as it is. For radius 0.5 and a point 2 m away, d is
            // scaled by 0.25.
            return len <= w.radius ? p : w.center + d * (w.radius / len);
        }
        case ColliderShape::Kind::Capsule: {
            const Vector3 axis = ClosestOnSegment(p, w.p1, w.p2);
            const Vector3 d = p - axis;
            const float len = d.Magnitude();
            return len <= w.radius ? p : axis + d * (w.radius / len);
        }
        case ColliderShape::Kind::Mesh:
            return p;
    }
    return p;
}

}  // namespace engine::physics
