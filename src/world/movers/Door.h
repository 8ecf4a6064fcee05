// SPDX-License-Identifier: MIT
#pragma once
// A door leaf that swings about its vertical axis: every frame `value` (0
// closed, 1 open) covers `openSpeed` of the way left toward `open`, and the
// local rotation becomes the yaw between YClosed and YOpen at that opening,
// with no pitch or roll. It uses neither field of its base. Main thread only.

#include "src/world/movers/InteractiveObject.h"

namespace Velmara3D::Functions::InteractiveObjects {

class Door : public InteractiveObject {
  public:
    float YClosed = 0;  // local yaw when closed, degrees
    float YOpen = 90;   // local yaw when open, degrees
    float value = 0;    // current opening
    bool open = false;  // target
    // Fraction of the remaining way covered per frame (used within 0..1).
    float openSpeed = 0.1f;

    void Update() override;
};

}  // namespace Velmara3D::Functions::InteractiveObjects
