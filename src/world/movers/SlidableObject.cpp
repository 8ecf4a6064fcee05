// SPDX-License-Identifier: MIT
#include "src/world/movers/SlidableObject.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Velmara3D::Functions::InteractiveObjects {

// Steps the state before placing the object: with interactionState 1 and the default speed, two
// frames from 0 cover 0.19 of the path.
void SlidableObject::Update() {
    _interactionStateLerped = EaseTowardState(_interactionStateLerped, interactionState, lerpSpeed);
    const float t = engine::Mathf::Clamp01(_interactionStateLerped);
    transform().SetLocalPosition(position0 + (position1 - position0) * t);
}

}  // namespace Velmara3D::Functions::InteractiveObjects
