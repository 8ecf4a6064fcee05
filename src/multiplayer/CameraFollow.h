// SPDX-License-Identifier: MIT
#pragma once
// Network test harness: places its object every frame at the target's
// position plus a fixed offset (world units). Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Velmara3D::Multiplayer {

class CameraFollow : public engine::Component {
  public:
    engine::Ref<engine::Object> target;
    float delta_x = 0;
    float delta_y = 0;
    float delta_z = 0;
    void Update() override;
};

}  // namespace Velmara3D::Multiplayer
