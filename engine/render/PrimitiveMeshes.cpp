// SPDX-License-Identifier: MIT
#include "engine/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// Appends a flat quad a-b-c-d (in order around its edge) with one normal.
void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    // Every quad gets four vertices of its own, since corners shared with a neighbouring face
    // would need a second normal. The indices count from this base, so it must be taken before the
    // pushes.
    auto base = static_cast<uint32_t>(m.positions.size());
    for (Vector3 p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    // Splits the quad along a-c into a-b-c and a-c-d, both keeping the corner order; callers must
    // therefore pass the corners clockwise as seen from the normal's side.
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

// Six separate faces give 24 vertices and 36 indices, which keeps the edges hard under lighting.
Mesh MakeBoxMesh() {
    Mesh m;
    const float h = 0.5f;
    AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    AddQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    AddQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return m;
}

Mesh MakePlaneMesh() {
    Mesh m;
    AddQuad(m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
    return m;
}

Mesh MakeQuadMesh() {
    Mesh m;
    AddQuad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    return m;
}

Mesh MakeCylinderMesh(int segments) {
    // Fewer than three sides would enclose no volume, and zero would make the modulo below
    // invalid.
    segments = std::max(segments, 3);
    Mesh m;
    const float r = 0.5f, pi2 = 6.2831853f;
    for (int i = 0; i < segments; ++i) {
        float a0 = pi2 * i / segments, a1 = pi2 * (i + 1) / segments;
        Vector3 p0{r * std::cos(a0), 0, r * std::sin(a0)},
            p1{r * std::cos(a1), 0, r * std::sin(a1)};
        // The normal at the middle angle is perpendicular to the flat side, so each side is shaded
        // evenly instead of blending into the next.
        float am = (a0 + a1) / 2;
        AddQuad(m, p0 + Vector3{0, -0.5f, 0}, p0 + Vector3{0, 0.5f, 0}, p1 + Vector3{0, 0.5f, 0},
                p1 + Vector3{0, -0.5f, 0}, {std::cos(am), 0, std::sin(am)});
    }
    // The caps repeat the rim positions because their normals point along y, not outwards. With 24
    // segments each cap adds 25 vertices, a centre and 24 rim points.
    for (float y : {0.5f, -0.5f}) {
        auto center = static_cast<uint32_t>(m.positions.size());
        m.positions.push_back({0, y, 0});
        m.normals.push_back({0, y > 0 ? 1.0f : -1.0f, 0});
        for (int i = 0; i < segments; ++i) {
            float a = pi2 * i / segments;
            m.positions.push_back({r * std::cos(a), y, r * std::sin(a)});
            m.normals.push_back({0, y > 0 ? 1.0f : -1.0f, 0});
        }
        for (int i = 0; i < segments; ++i) {
            // The modulo closes the ring: with 24 segments, i = 23 pairs the last rim vertex with
            // the first, at center + 1.
            uint32_t a = center + 1 + i, b = center + 1 + (i + 1) % segments;
            m.indices.insert(m.indices.end(), {center, a, b});
        }
    }
    return m;
}

// The first call builds all four shapes, whichever type it asks for; later calls hand out the same
// shared meshes.
std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveType type) {
    static const auto box = std::make_shared<const Mesh>(MakeBoxMesh());
    static const auto plane = std::make_shared<const Mesh>(MakePlaneMesh());
    static const auto quad = std::make_shared<const Mesh>(MakeQuadMesh());
    static const auto cylinder = std::make_shared<const Mesh>(MakeCylinderMesh());
    switch (type) {
        case PrimitiveType::Box:
            return box;
        case PrimitiveType::Plane:
            return plane;
        case PrimitiveType::Quad:
            return quad;
        case PrimitiveType::Cylinder:
            return cylinder;
    }
    // Reached just for a value outside the enum, where the box keeps the result non-null.
    return box;
}

}  // namespace engine::render
