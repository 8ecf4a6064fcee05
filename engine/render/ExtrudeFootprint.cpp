// SPDX-License-Identifier: MIT
#include "engine/render/ExtrudeFootprint.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// Builds a prism by cutting the footprint into triangles once, using them for both roof and floor,
// and adding one separate quad per edge for the walls. The shoelace sum here gives a signed area,
// positive for corners that run counter-clockwise in (x, z). Triangulation and wall normals both
// take the winding from that sign, so either corner order works. An empty triangulation marks an
// unusable footprint and yields an empty mesh.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    // j trails i by one and starts at the last corner, which closes the ring. For an empty list
    // size() - 1 wraps, but the loop never runs.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a / 2;
}

// Twice the signed area of o, a, b: positive when the path turns left at a, zero when the three
// lie in line.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a counter-clockwise triangle; points on an edge count as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

std::vector<uint32_t> TriangulatePolygon(const std::vector<Vector2>& polygon) {
    std::vector<uint32_t> out;
    if (polygon.size() < 3) return out;
    float area = SignedArea(polygon);
    if (std::fabs(area) < 1e-9f) return out;
    std::vector<uint32_t> ring;
    for (uint32_t i = 0; i < polygon.size(); ++i) ring.push_back(i);
    if (area < 0) std::reverse(ring.begin(), ring.end());  // counter-clockwise in (x, z)
    size_t guard = ring.size() * ring.size() + 8;
    while (ring.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            uint32_t a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i],
                     c = ring[(i + 1) % ring.size()];
            if (Cross(polygon[a], polygon[b], polygon[c]) <= 0) continue;  // reflex corner
            bool empty = true;
            for (uint32_t k : ring)
                if (k != a && k != b && k != c &&
                    InTriangle(polygon[k], polygon[a], polygon[b], polygon[c])) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            // For a unit square with ring 0, 1, 2, 3 the first ear is {3, 0, 1}; the remaining
            // ring {1, 2, 3} is added after the loop.
            out.insert(out.end(), {a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-intersecting input: keep what was covered
    }
    if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

Mesh ExtrudeFootprint(const std::vector<Vector2>& footprint, float height) {
    Mesh m;
    std::vector<uint32_t> caps = TriangulatePolygon(footprint);
    if (caps.empty() || height <= 0) return m;
    const bool ccw = SignedArea(footprint) > 0;
    const size_t n = footprint.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = footprint[i], b = footprint[(i + 1) % n];
        Vector2 d = b - a;
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        // A repeated corner has no direction to divide by, so it gets no wall.
        if (len < 1e-9f) continue;
        // Outward normal: to the right of the edge for a counter-clockwise ring.
        Vector3 normal =
            ccw ? Vector3{d.y / len, 0, -d.x / len} : Vector3{-d.y / len, 0, d.x / len};
        auto base = static_cast<uint32_t>(m.positions.size());
        for (Vector3 p : {Vector3{a.x, 0, a.y}, Vector3{a.x, height, a.y},
                          Vector3{b.x, height, b.y}, Vector3{b.x, 0, b.y}}) {
            m.positions.push_back(p);
            m.normals.push_back(normal);
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    for (float y : {height, 0.0f}) {
        auto base = static_cast<uint32_t>(m.positions.size());
        for (Vector2 p : footprint) {
            m.positions.push_back({p.x, y, p.y});
            m.normals.push_back({0, y > 0 ? 1.0f : -1.0f, 0});
        }
        // The cap indices refer to the footprint in the caller's order, which is the order the
        // corners were just pushed in.
        for (uint32_t i : caps) m.indices.push_back(base + i);
    }
    return m;
}

}  // namespace engine::render
