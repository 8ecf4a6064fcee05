// SPDX-License-Identifier: MIT
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine::render {

// Derives the extent of a mesh and checks its consistency by plain scans of its arrays; nothing is
// cached, so each call costs a full pass. Bounds starts from the first position, not from zero, so
// a mesh far from the origin keeps a tight box.
MeshBounds Mesh::Bounds() const {
    if (positions.empty()) return {};
    MeshBounds b{positions.front(), positions.front()};
    for (const Vector3& p : positions) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}

bool Mesh::IsValid() const {
    if (normals.size() != positions.size() || indices.size() % 3 != 0) return false;
    for (uint32_t i : indices)
        if (i >= positions.size()) return false;
    return true;
}

}  // namespace engine::render
