// SPDX-License-Identifier: MIT
#include "engine/physics/SphereCollider.h"

#include "engine/core/Log.h"

namespace engine::physics {

// Keeps the sphere's radius and describes the shape for the collider base. A new radius is stored
// before ShapeChanged is called; zero, negative values and NaN are refused.
void SphereCollider::SetRadius(float r) {
    if (radius_ == r) return;
    if (!(r > 0)) {
        Log::Error("[SphereCollider.SetRadius] the radius must be above 0; radius kept");
        return;
    }
    radius_ = r;
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center();
    s.radius = radius_;
    return s;
}

}  // namespace engine::physics
