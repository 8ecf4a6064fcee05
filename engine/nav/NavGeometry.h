// SPDX-License-Identifier: MIT
#pragma once
// World-space triangles a navigation mesh is built from. Walkable triangles
// are surfaces a person may stand on when they are flat enough; obstacle
// triangles only block. Obstacle volumes (a building's solid, water) clear
// every walkable surface inside them, whatever lies under their roof. Both
// windings are taken.

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace engine::nav {

// An upright prism over a convex ground polygon (x, z of each corner, either
// winding), from minY to maxY.
struct NavObstacle {
    std::vector<Vector2> corners;
    float minY = 0;
    float maxY = 0;
};

struct NavGeometry {
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;  // three per triangle, each < positions.size()
    std::vector<uint8_t> walkable;  // one per triangle: 1 walkable, 0 obstacle
    std::vector<NavObstacle> obstacles;

    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, bool isWalkable);
    // A box given by its eight corners in the order of the bits (x, y, z) of
    // the corner index: corner k has x from bit 0, y from bit 1, z from bit 2.
    void AddBox(const Vector3 (&corners)[8], bool isWalkable);
    // A prism over a polygon that is star-shaped around its centroid, as
    // convex pieces (a fan from the centroid).
    void AddObstaclePrism(const std::vector<Vector2>& footprint, float minY, float maxY);
    size_t triangleCount() const { return walkable.size(); }
    // 64-bit FNV-1a over the bytes of positions, indices, flags and obstacles: equal
    // geometry gives equal hashes on every run and machine of one byte order.
    uint64_t Hash() const;
};

}  // namespace engine::nav
