// SPDX-License-Identifier: MIT
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::physics {

// Holds a capsule's dimensions and axis; setters store a changed value before calling
// ShapeChanged(), and shape() reconciles height with radius.
void CapsuleCollider::SetRadius(float r) {
    if (radius_ == r) return;
    if (!(r > 0)) {
        Log::Error("[CapsuleCollider.SetRadius] the radius must be above 0; radius kept");
        return;
    }
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    if (height_ == h) return;
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Clamped before comparing, so 5 on axis 2 changes nothing.
    axis = std::clamp(axis, 0, 2);
    if (direction_ == axis) return;
    direction_ = axis;
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center();
    s.radius = radius_;
    // Radius 0.5 with height 0.3 gives 1.0; height_ keeps 0.3, which counts again once the radius
    // shrinks enough.
    s.height = std::max(height_, 2 * radius_);
    s.direction = direction_;
    return s;
}

}  // namespace engine::physics
