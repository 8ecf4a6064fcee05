// SPDX-License-Identifier: MIT
#pragma once
// A collider's shape as the world builds it: the kind and its sizes in the
// collider object's local space (before its scale). Plain data.

#include <memory>

#include "engine/math/Vector.h"
#include "engine/physics/CollisionMesh.h"

namespace engine::physics {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                     // sphere, capsule
    float height = 2;                        // capsule: full height, caps included
    int direction = 1;                       // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const CollisionMesh> mesh;  // mesh
};

}  // namespace engine::physics
