// SPDX-License-Identifier: MIT
#include "src/ui/ResizeWindowOffsets.h"

#include <algorithm>

namespace Velmara3D::UI {
namespace {

// Lower bound first, then the upper one, so that crossed bounds cannot misbehave.
float ClampTo(float v, float low, float high) { return std::min(std::max(v, low), high); }

struct Axis {
    float lower, upper;
};

// Bounds are measured from the side that stays put. With lo 0, hi 100, size 100, edge 1, delta 80,
// m 50 and M 150, the upper side aims for 180 and stops at 150.
Axis ResizeAxis(float lo, float hi, float size, float edge, float delta, float m, float M) {
    M = std::max(M, m);
    Axis out{lo, hi};
    // The edge is -1 here, so the two signs cancel and the side follows the pointer: delta -20
    // moves it down by 20.
    if (edge < 0) out.lower = ClampTo(lo - delta * edge, lo + size - M, lo + size - m);
    if (edge > 0) out.upper = ClampTo(hi + delta * edge, hi + m - size, hi + M - size);
    return out;
}

}  // namespace

ResizedOffsets ResizeWindowOffsets(const ResizeOrigin& o, engine::Vector2 edge, engine::Vector2 delta,
                                   engine::Vector2 minSize, engine::Vector2 maxSize) {
    Axis x = ResizeAxis(o.offsetMin.x, o.offsetMax.x, o.size.x, edge.x, delta.x, minSize.x, maxSize.x);
    Axis y = ResizeAxis(o.offsetMin.y, o.offsetMax.y, o.size.y, edge.y, delta.y, minSize.y, maxSize.y);
    return {{x.lower, y.lower}, {x.upper, y.upper}};
}

}  // namespace Velmara3D::UI
