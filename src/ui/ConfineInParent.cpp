// SPDX-License-Identifier: MIT
#include "src/ui/ConfineInParent.h"

namespace Velmara3D::UI {
namespace {

// One axis: parent extent, the rectangle's low and high sides, and its pivot fraction. The
// high side is pulled in first and the low side last, so a rectangle larger than its parent
// always ends aligned with the low edge (testing the low side first would let such a window
// jump between the two edges on alternate frames).
float ConfineAxis(float extent, float low, float high, float pivot) {
    float p = low + (high - low) * pivot;
    if (high > extent) {
        float shift = extent - high;
        p += shift;
        low += shift;
    }
    if (low < 0) p -= low;
    return p;
}

}  // namespace

engine::Vector2 ConfineInParent(const RectPlacement& r) {
    float left = r.parentSize.x * r.anchorMin.x + r.offsetMin.x;
    float right = r.parentSize.x * r.anchorMax.x + r.offsetMax.x;
    float bottom = r.parentSize.y * r.anchorMin.y + r.offsetMin.y;
    float top = r.parentSize.y * r.anchorMax.y + r.offsetMax.y;
    return {ConfineAxis(r.parentSize.x, left, right, r.pivot.x),
            ConfineAxis(r.parentSize.y, bottom, top, r.pivot.y)};
}

}  // namespace Velmara3D::UI
