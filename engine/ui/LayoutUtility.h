// SPDX-License-Identifier: MIT
#pragma once
// Reads the layout sizes of an object from its enabled layout elements (the
// highest priority with an opinion wins; equal priorities take the largest
// value). A Text counts as an element of priority 0 whose preferred size is
// its measured text (its height wrapped to the current width).

#include "engine/core/Object.h"

namespace engine::ui {

class RectTransform;

namespace LayoutUtility {
// axis 0: horizontal, 1: vertical. Pixels of the parent's space.
float GetMinSize(Object& o, int axis);
// Never below the min size.
float GetPreferredSize(Object& o, int axis);
float GetFlexibleSize(Object& o, int axis);
}  // namespace LayoutUtility

}  // namespace engine::ui
