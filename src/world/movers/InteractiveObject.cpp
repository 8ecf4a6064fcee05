// SPDX-License-Identifier: MIT
#include "src/world/movers/InteractiveObject.h"

#include "engine/math/Mathf.h"

namespace Velmara3D::Functions::InteractiveObjects {

// Takes a share of the remaining gap: 0 toward 1 at speed 0.1 gives 0.1, then 0.19.
float EaseTowardState(float eased, float target, float speed) {
    return eased + (target - eased) * engine::Mathf::Clamp01(speed);
}

}  // namespace Velmara3D::Functions::InteractiveObjects
