// SPDX-License-Identifier: MIT
#pragma once
// The base of scene objects that move between two poses by a state value:
// `interactionState` 0 is the first pose, 1 the second (values between hold
// the object between them). Scene data sets the state; the subclasses ease
// their transform toward it every frame. Main thread only.

#include <string>

#include "engine/core/Component.h"

namespace Velmara3D::Functions::InteractiveObjects {

class InteractiveObject : public engine::Component {
  public:
    std::string objectName;
    float interactionState = 0;
};

// One frame of easing: `eased` covers clamp01(speed) of the way left to
// `target` and is returned; clamp01 of the result is the pose to show. The
// step is per frame, so the motion depends on the frame rate.
float EaseTowardState(float eased, float target, float speed);

}  // namespace Velmara3D::Functions::InteractiveObjects
