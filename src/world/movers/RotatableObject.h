// SPDX-License-Identifier: MIT
#pragma once
// An object that turns between two local rotations given as Euler triples:
// every frame its eased state covers `lerpSpeed` of the way left toward
// `interactionState`, and the local Euler angles become rotation0 +
// (rotation1 - rotation0) * state, component by component (the angles are
// interpolated, not the rotations, so (0, 0, 0) to (0, 270, 0) turns the long
// way round). Main thread only.

#include "engine/math/Vector.h"
#include "src/world/movers/InteractiveObject.h"

namespace Velmara3D::Functions::InteractiveObjects {

class RotatableObject : public InteractiveObject {
  public:
    engine::Vector3 rotation0;  // local Euler angles at state 0, degrees
    engine::Vector3 rotation1;  // at state 1
    float _interactionStateLerped = 0;
    float lerpSpeed = 0.1f;  // fraction of the remaining way per frame

    void Update() override;
};

}  // namespace Velmara3D::Functions::InteractiveObjects
