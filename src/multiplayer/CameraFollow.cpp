// SPDX-License-Identifier: MIT
#include "src/multiplayer/CameraFollow.h"

#include "engine/core/Transform.h"

namespace Velmara3D::Multiplayer {

// Sets the position directly from the target, without smoothing; when the target is gone, the
// object stays where it was.
void CameraFollow::Update() {
    engine::Object* t = target.get();
    if (!t) return;
    transform().SetPosition(t->transform().position() + engine::Vector3{delta_x, delta_y, delta_z});
}

}  // namespace Velmara3D::Multiplayer
