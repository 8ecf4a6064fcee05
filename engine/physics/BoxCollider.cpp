// SPDX-License-Identifier: MIT
#include "engine/physics/BoxCollider.h"

#include "engine/core/Log.h"

namespace engine::physics {

// Stores a box's full size, then reports the change; shape() reads it back as half extents.
void BoxCollider::SetSize(Vector3 s) {
    if (size_ == s) return;
    // Written as a negation so that NaN is refused too.
    if (!(s.x > 0 && s.y > 0 && s.z > 0)) {
        Log::Error("[BoxCollider.SetSize] every extent must be above 0; size kept");
        return;
    }
    size_ = s;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center();
    // 2 x 1 x 4 becomes 1 x 0.5 x 2.
    s.halfExtents = size_ / 2;
    return s;
}

}  // namespace engine::physics
