// SPDX-License-Identifier: MIT
#pragma once
// Where a window's pivot must sit so that the window lies inside its parent's rectangle.

#include "engine/math/Vector.h"

namespace Velmara3D::UI {

// The placement of a rectangle in a parent of size `parentSize` (canvas units).
struct RectPlacement {
    engine::Vector2 parentSize;
    engine::Vector2 anchorMin, anchorMax;
    engine::Vector2 offsetMin, offsetMax;
    engine::Vector2 pivot;
};

// The pivot position, measured from the parent's lower-left corner, that keeps the rectangle
// inside the parent: a rectangle sticking out on the left (bottom) is pushed right (up), one
// sticking out on the right (top) is pushed left (down), one inside stays. A rectangle wider
// (taller) than its parent is aligned with the parent's left (bottom) edge.
engine::Vector2 ConfineInParent(const RectPlacement& placement);

}  // namespace Velmara3D::UI
