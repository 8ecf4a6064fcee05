// SPDX-License-Identifier: MIT
#pragma once
// Clips the objects below to this object's rectangle without needing a
// graphic (a cheaper, rectangle-only mask). Same pointer rule as Mask.

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine::ui {

class RectMask2D : public Component {
  public:
    // Extra inset of the clipping rectangle, pixels (left, bottom, right, top).
    float paddingLeft = 0, paddingBottom = 0, paddingRight = 0, paddingTop = 0;
};

}  // namespace engine::ui
