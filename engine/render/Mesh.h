// SPDX-License-Identifier: MIT
#pragma once
// Triangle geometry in the object's local space (left-handed, y up): one
// position and one normal per vertex and three indices per triangle, wound
// clockwise when seen from the front (the side the normal points to).
// Meshes are immutable once shared; renderers hold them through
// std::shared_ptr<const Mesh>, and the GL backend keeps one upload per mesh
// for as long as the mesh lives.

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace engine::render {

// The smallest axis-aligned box round a mesh's positions, in its own space.
struct MeshBounds {
    Vector3 min, max;
};

struct Mesh {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;   // same count as positions
    std::vector<uint32_t> indices;  // a multiple of 3, each < positions.size()

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    // Whether sizes and indices are consistent (what a loader must give).
    bool IsValid() const;
    // All zero for a mesh without positions.
    MeshBounds Bounds() const;
};

}  // namespace engine::render
