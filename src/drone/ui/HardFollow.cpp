// SPDX-License-Identifier: MIT
#include "src/drone/ui/HardFollow.h"

namespace Tolvik::VavodIdudazore {

// Copies the target's position and yaw outright, without smoothing, and leaves the object where it
// is when the target is absent.
void HardFollow::Update() {
    engine::Object* t = target.get();
    if (!t) return;
    transform().SetPosition(t->transform().position() + offset);
    const engine::Vector3 own = transform().eulerAngles();
    transform().SetEulerAngles({own.x, t->transform().eulerAngles().y, own.z});
}

}  // namespace Tolvik::VavodIdudazore
