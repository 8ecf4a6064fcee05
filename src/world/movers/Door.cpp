// SPDX-License-Identifier: MIT
#include "src/world/movers/Door.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace Velmara3D::Functions::InteractiveObjects {

// Eases the opening first, then turns it into a yaw: with the defaults, one frame from closed
// toward open gives value 0.1 and 9 degrees.
void Door::Update() {
    value = EaseTowardState(value, open ? 1.0f : 0.0f, openSpeed);
    const float t = engine::Mathf::Clamp01(value);
    transform().SetLocalRotation(engine::Quaternion::Euler(0, YClosed + (YOpen - YClosed) * t, 0));
}

}  // namespace Velmara3D::Functions::InteractiveObjects
