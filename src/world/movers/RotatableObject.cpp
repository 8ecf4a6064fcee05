// SPDX-License-Identifier: MIT
#include "src/world/movers/RotatableObject.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Velmara3D::Functions::InteractiveObjects {

// Advances the stored state by one easing step, then overwrites the local rotation with the pose
// for it.
void RotatableObject::Update() {
    _interactionStateLerped = EaseTowardState(_interactionStateLerped, interactionState, lerpSpeed);
    // Only the pose is clamped: a stored 1.2 shows rotation1, yet the next step eases from 1.2.
    const float t = engine::Mathf::Clamp01(_interactionStateLerped);
    transform().SetLocalEulerAngles(rotation0 + (rotation1 - rotation0) * t);
}

}  // namespace Velmara3D::Functions::InteractiveObjects
