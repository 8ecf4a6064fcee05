// SPDX-License-Identifier: MIT
#pragma once
// Network test harness: keeps `mainCamera` active exactly while the engine
// lists at least one active and enabled camera, the main camera's own
// included, checked every frame. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Velmara3D::Multiplayer {

class CameraManager : public engine::Component {
  public:
    engine::Ref<engine::Object> mainCamera;
    void Update() override;
};

}  // namespace Velmara3D::Multiplayer
