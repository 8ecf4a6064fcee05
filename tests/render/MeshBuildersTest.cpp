// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ExtrudeFootprint.h"
#include "engine/render/LoadObjMesh.h"
#include "engine/render/PrimitiveMeshes.h"

using namespace engine;
using namespace engine::render;

namespace {

// Checks the mesh builders by properties of their output, not by stored vertex lists: validity,
// extent, unit normals, total area, wall direction and triangle counts. TriangleArea drops the
// sign, so the triangles of a clockwise and a counter-clockwise ring add up alike. Footprints are
// Vector2 rings whose y becomes the world z once extruded. Unusable footprints give an empty mesh,
// while the OBJ reader returns an empty optional and an error text.
float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

}  // namespace

TEST(RenderMeshes, PrimitivesAreValidAndSpanTheUnitSize) {
    for (PrimitiveType t :
         {PrimitiveType::Box, PrimitiveType::Plane, PrimitiveType::Cylinder, PrimitiveType::Quad}) {
        SCOPED_TRACE(static_cast<int>(t));
        auto m = PrimitiveMesh(t);
        ASSERT_TRUE(m->IsValid());
        EXPECT_GT(m->triangleCount(), 0u);
        float maxX = 0;
        for (Vector3 p : m->positions) maxX = std::max(maxX, std::fabs(p.x));
        // Taking |x| ignores which side the farthest vertex is on, so 0.5 stands for half the unit
        // width.
        EXPECT_NEAR(maxX, 0.5f, 1e-5);
        for (Vector3 n : m->normals) EXPECT_NEAR(n.Magnitude(), 1, 1e-4);
    }
}

TEST(RenderMeshes, ConcaveFootprintTriangulatesToItsAreaInEitherWinding) {
    // An L-shaped building: 4 x 4 minus a 2 x 2 corner = 12 square metres.
    std::vector<Vector2> l{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "clockwise" : "counter-clockwise");
        std::vector<Vector2> ring = l;
        if (reversed) std::reverse(ring.begin(), ring.end());
        auto tris = TriangulatePolygon(ring);
        // A simple polygon of n corners splits into n - 2 triangles: 6 corners give 4 triangles,
        // or 12 indices. The loop below reads the indices in threes.
        ASSERT_EQ(tris.size(), 3u * (ring.size() - 2));
        float area = 0;
        for (size_t i = 0; i < tris.size(); i += 3)
            area += TriangleArea(ring[tris[i]], ring[tris[i + 1]], ring[tris[i + 2]]);
        // The area catches what the count cannot, such as triangles that spill over the cut-out
        // corner and raise the sum above 12.
        EXPECT_NEAR(area, 12, 1e-4);

        Mesh m = ExtrudeFootprint(ring, 3);
        ASSERT_TRUE(m.IsValid());
        // Every wall (the first four corners per footprint edge) faces away
        // from the footprint's inside.
        for (size_t q = 0; q < ring.size(); ++q) {
            Vector3 mid{};
            // A quarter of each corner gives the wall's centre. The edge from (0,0) to (4,0) has
            // its centre at x 2, z 0, so an outward normal puts the probe at (2, -0.1).
            for (size_t k = 0; k < 4; ++k) mid += m.positions[q * 4 + k] * 0.25f;
            Vector3 n = m.normals[q * 4];
            ASSERT_NEAR(n.y, 0, 1e-6);
            Vector2 probe{mid.x + n.x * 0.1f, mid.z + n.z * 0.1f};
            bool inside = probe.x > 0 && probe.y > 0 && probe.x < 4 && probe.y < 4 &&
                          !(probe.x > 2 && probe.y > 2);
            EXPECT_FALSE(inside) << "wall normal points inward at " << mid.x << "," << mid.z;
        }
    }
}

TEST(RenderMeshes, DegenerateFootprintsGiveEmptyMeshes) {
    // In turn: too few corners, three corners on one line with no area, and a height of zero.
    EXPECT_TRUE(ExtrudeFootprint({{0, 0}, {1, 0}}, 2).positions.empty());
    EXPECT_TRUE(ExtrudeFootprint({{0, 0}, {1, 0}, {2, 0}}, 2).positions.empty());
    EXPECT_TRUE(ExtrudeFootprint({{0, 0}, {1, 0}, {1, 1}}, 0).positions.empty());
}

TEST(RenderMeshes, ObjReaderTakesFacesAndRefusesBadInput) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        size_t triangles;
    };
    // Negative indices count back from the latest vertex, so with three vertices -3 is the first.
    // A face of n corners counts as n - 2 triangles, hence 2 for the quad.
    const Case cases[] = {
        {"triangle", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", true, 1},
        {"quad fan with normals and uv",
         "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvn 0 0 -1\nf 1/1/1 2/2/1 3/3/1 4/4/1\n", true, 2},
        {"negative indices, CRLF", "v 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nf -3 -2 -1\r\n", true, 1},
        {"comments and groups ignored", "# x\no thing\nv 0 0 0\nv 1 0 0\nv 0 1 0\ng a\nf 1 2 3\n",
         true, 1},
        {"index out of range", "v 0 0 0\nv 1 0 0\nf 1 2 3\n", false, 0},
        {"index zero", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", false, 0},
        {"two corners", "v 0 0 0\nv 1 0 0\nf 1 2\n", false, 0},
        {"bad number", "v 0 x 0\n", false, 0},
        {"normal out of range", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//2 2//2 3//2\n", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto m = ParseObjMesh(c.text, &error);
        ASSERT_EQ(m.has_value(), c.ok) << error;
        // A refusal must come with a reason, and the empty optional must not be dereferenced
        // below.
        if (!m) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_TRUE(m->IsValid());
        EXPECT_EQ(m->triangleCount(), c.triangles);
    }
}
