// SPDX-License-Identifier: MIT
#pragma once
// Finds the interface graphics under a screen point, topmost first. A graphic
// is hit when it is enabled on an active object, has `raycastTarget`, lies
// under an enabled root canvas, the canvas groups above let the pointer
// through (`blocksRaycasts`), the point is inside its rectangle and inside
// every enabled Mask and RectMask2D above it. Order: higher canvas
// `sortingOrder` first (a nested canvas with `overrideSorting` gives its
// subtree its own order); within equal orders, later in the hierarchy (drawn
// later, so on top) first. Root canvases with equal orders: the later root
// is on top.

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

struct RaycastHit {
    Graphic* graphic = nullptr;
    Object* object = nullptr;
    Canvas* canvas = nullptr;  // the root canvas
    int sortingOrder = 0;      // the order that applies to the hit
    int depth = 0;  // drawing order across all canvases
};

// Every hit at `screenPoint`, topmost first. With `only`, just that canvas
// (a root canvas or any canvas below one) and its subtree. Pointers are valid
// until objects change.
std::vector<RaycastHit> RaycastAll(Runtime& rt, Vector2 screenPoint, const Canvas* only = nullptr);

// True when `screenPoint` is inside `o`'s rectangle and inside every enabled
// mask above it (the clipping part of the hit test).
bool PassesClipping(const Object& o, Vector2 screenPoint);

}  // namespace engine::ui
