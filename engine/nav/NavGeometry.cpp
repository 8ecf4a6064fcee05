// SPDX-License-Identifier: MIT
#include "engine/nav/NavGeometry.h"

#include <cstring>

namespace engine::nav {

// Collects triangles and obstacle volumes as flat arrays and hashes them. Each triangle appends
// three vertices of its own, three indices and one flag, which keeps the arrays in step; boxes go
// through the same path.
void NavGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c, bool isWalkable) {
    const auto base = static_cast<uint32_t>(positions.size());
    positions.insert(positions.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
    walkable.push_back(isWalkable ? 1 : 0);
}

void NavGeometry::AddBox(const Vector3 (&c)[8], bool isWalkable) {
    // Faces as corner quads: -x, +x, -y, +y, -z, +z.
    static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (const auto& f : kFaces) {
        // Both triangles share the diagonal from the first to the third corner, so a box adds 12
        // triangles and 36 vertices.
        AddTriangle(c[f[0]], c[f[1]], c[f[2]], isWalkable);
        AddTriangle(c[f[0]], c[f[2]], c[f[3]], isWalkable);
    }
}

void NavGeometry::AddObstaclePrism(const std::vector<Vector2>& footprint, float minY, float maxY) {
    if (footprint.size() < 3) return;
    Vector2 c{};
    for (Vector2 p : footprint) c = c + p;
    c = c / static_cast<float>(footprint.size());
    // The modulo joins the last corner to the first: four corners give four triangular prisms.
    for (size_t i = 0; i < footprint.size(); ++i)
        obstacles.push_back({{c, footprint[i], footprint[(i + 1) % footprint.size()]}, minY, maxY});
}

namespace {
// Continues from the hash passed in, so the order of the calls is part of the result.
void Mix(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}
}  // namespace

uint64_t NavGeometry::Hash() const {
    uint64_t h = 14695981039346656037ull;
    for (const Vector3& p : positions) {
        // Copied into a plain array so that just the three coordinates are hashed, whatever the
        // layout of Vector3.
        float xyz[3] = {p.x, p.y, p.z};
        Mix(h, xyz, sizeof xyz);
    }
    Mix(h, indices.data(), indices.size() * sizeof(uint32_t));
    Mix(h, walkable.data(), walkable.size());
    for (const NavObstacle& o : obstacles) {
        for (Vector2 p : o.corners) {
            float xz[2] = {p.x, p.y};
            Mix(h, xz, sizeof xz);
        }
        float ys[2] = {o.minY, o.maxY};
        Mix(h, ys, sizeof ys);
    }
    return h;
}

}  // namespace engine::nav
