// SPDX-License-Identifier: MIT
#include "src/multiplayer/CharacterNetworkController.h"

#include "engine/core/Object.h"
#include "src/app/CameraActivationManager.h"

namespace Velmara3D::Multiplayer {

// Applies the ownership split at start and again when authority arrives later. The started_ flag
// holds OnStartAuthority back until Start has run, so earlier authority is handled by Start's own
// Apply.
void CharacterNetworkController::Start() {
    started_ = true;
    Apply();
}

void CharacterNetworkController::OnStartAuthority() {
    if (started_) Apply();
}

void CharacterNetworkController::Apply() {
    engine::Component* locomotion = characterLocomotionHandler.get();
    engine::render::Camera* camera = viewCamera.get();
    if (isOwned()) {
        if (locomotion) locomotion->SetEnabled(true);
        // The manager is a global instance that may be absent; the avatar's camera is then left as
        // it is.
        if (auto* cameras = CameraManagements::CameraActivationManager::Instance; cameras && camera)
            cameras->ActivateCamera(camera);
        return;
    }
    if (camera) camera->object().SetActive(false);
    if (locomotion) locomotion->SetEnabled(false);
}

}  // namespace Velmara3D::Multiplayer
