// SPDX-License-Identifier: MIT
#pragma once
// An object that slides between two local positions: every frame its eased
// state covers `lerpSpeed` of the way left toward `interactionState`, and the
// local position becomes position0 + (position1 - position0) * state. Main
// thread only.

#include "engine/math/Vector.h"
#include "src/world/movers/InteractiveObject.h"

namespace Velmara3D::Functions::InteractiveObjects {

class SlidableObject : public InteractiveObject {
  public:
    engine::Vector3 position0;  // local position at state 0
    engine::Vector3 position1;  // at state 1
    float _interactionStateLerped = 0;
    float lerpSpeed = 0.1f;  // fraction of the remaining way per frame

    void Update() override;
};

}  // namespace Velmara3D::Functions::InteractiveObjects
