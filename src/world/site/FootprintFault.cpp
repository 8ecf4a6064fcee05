// SPDX-License-Identifier: MIT
#include "src/world/site/FootprintFault.h"

#include <algorithm>
#include <cmath>

namespace Velmara3D::World {

using engine::Vector2;
namespace {

// Tests a polygon's corners in turn for count, coincident neighbours, folded or crossing sides,
// and finally area, and returns the first fault as text. Side i runs from corner i to corner i +
// 1, with the last side closing back to corner 0. The geometric tests rest on the sign of a cross
// product, which tells on which side of a line a point lies, zero meaning on the line.
double Cross(Vector2 o, Vector2 a, Vector2 b) {
    return double(a.x - o.x) * (b.y - o.y) - double(a.y - o.y) * (b.x - o.x);
}

bool OnSegment(Vector2 a, Vector2 b, Vector2 p) {
    // A bounding box test alone, so it is meaningful just for a point already known to be
    // collinear with ab.
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Closed segments ab and cd share at least one point.
bool SegmentsMeet(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // A zero cross product means an endpoint lies on the other segment's line; this catches
    // touching ends and collinear overlap, which the strict signs above miss.
    return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) ||
           (d3 == 0 && OnSegment(a, b, c)) || (d4 == 0 && OnSegment(a, b, d));
}

}  // namespace

std::string FootprintFault(const std::vector<Vector2>& f, float minArea) {
    const size_t n = f.size();
    if (n < 3) return "needs at least 3 corners, not " + std::to_string(n);
    double twiceArea = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = f[i], b = f[(i + 1) % n];
        if (a == b)
            return "corners " + std::to_string(i) + " and " + std::to_string((i + 1) % n) +
                   " are at the same place";
        // Shoelace sum: a 2 by 2 square gives 8 or -8 depending on winding, hence the absolute
        // value and the halving at the end.
        twiceArea += double(a.x) * b.y - double(b.x) * a.y;
    }
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
            if (neighbours) {
                // Neighbours share a corner; they may not fold back over each other.
                size_t shared = j == i + 1 ? j : i;
                Vector2 p = f[(shared + n - 1) % n], s = f[shared], q = f[(shared + 1) % n];
                // Collinear sides are a fault just when they point the same way from the shared
                // corner: (0,0), (4,0), (2,0) gives a dot product of 8 and is refused, while
                // (0,0), (4,0), (6,0) gives -8 and passes as a straight run.
                if (Cross(p, s, q) == 0 &&
                    (q.x - s.x) * (p.x - s.x) + (q.y - s.y) * (p.y - s.y) > 0)
                    return "sides " + std::to_string(i) + " and " + std::to_string(j) + " overlap";
                continue;
            }
            if (SegmentsMeet(f[i], f[(i + 1) % n], f[j], f[(j + 1) % n]))
                return "sides " + std::to_string(i) + " and " + std::to_string(j) + " cross";
        }
    // Tested last because a bow-tie's halves cancel out: (0,0), (2,2), (2,0), (0,2) sums to 0, yet
    // is reported as sides 0 and 2 crossing, the more useful reason.
    if (std::fabs(twiceArea) / 2 < minArea) return "encloses less than the smallest area";
    return {};
}

}  // namespace Velmara3D::World
