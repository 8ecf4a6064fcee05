// SPDX-License-Identifier: MIT
#pragma once
// A prism from a building footprint: `footprint` lists the corners on the
// ground plane (x, z in metres, either winding, convex or not, no repeated
// closing corner), extruded from y = 0 up to y = `height`, with walls, a
// roof and a floor. Fewer than three corners, a zero area or height <= 0
// give an empty mesh.

#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace engine::render {

Mesh ExtrudeFootprint(const std::vector<Vector2>& footprint, float height);

// Triangles (indices into `polygon`) covering a simple polygon by ear
// clipping; empty for fewer than three corners or a zero area.
std::vector<uint32_t> TriangulatePolygon(const std::vector<Vector2>& polygon);

}  // namespace engine::render
