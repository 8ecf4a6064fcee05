// SPDX-License-Identifier: MIT
#include "engine/render/Mesh.h"

namespace engine::render {

bool Mesh::IsValid() const {
    if (normals.size() != positions.size() || indices.size() % 3 != 0) return false;
    for (uint32_t i : indices)
        if (i >= positions.size()) return false;
    return true;
}

}  // namespace engine::render
