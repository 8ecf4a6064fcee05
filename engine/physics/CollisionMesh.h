// SPDX-License-Identifier: MIT
#pragma once
// Triangles for a MeshCollider, in the collider object's local space: corner
// positions and three indices per triangle (either winding; both sides of a
// triangle collide). Shared, never changed after it is handed to a collider.

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace engine::physics {

struct CollisionMesh {
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;  // a multiple of 3, each < positions.size()
};

}  // namespace engine::physics
