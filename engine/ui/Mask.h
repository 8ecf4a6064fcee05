// SPDX-License-Identifier: MIT
#pragma once
// Clips the objects below to this object's rectangle, in drawing and for the
// pointer: a point outside it never hits a descendant. The mask's own graphic
// (on the same object) is drawn only with `showMaskGraphic`; it still takes
// the pointer like any graphic.

#include "engine/core/Component.h"

namespace engine::ui {

class Mask : public Component {
  public:
    bool showMaskGraphic = true;
};

}  // namespace engine::ui
