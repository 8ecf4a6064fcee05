// SPDX-License-Identifier: MIT
#include "src/multiplayer/CameraManager.h"

#include "engine/render/Camera.h"

namespace Velmara3D::Multiplayer {

// Sets the main camera object's active flag from whether the engine's list of active cameras is
// empty.
void CameraManager::Update() {
    if (engine::Object* main = mainCamera.get())
        main->SetActive(!engine::render::ActiveCamerasInDrawOrder(runtime()).empty());
}

}  // namespace Velmara3D::Multiplayer
