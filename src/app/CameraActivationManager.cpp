// SPDX-License-Identifier: MIT
#include "src/app/CameraActivationManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/app/IngameCamera.h"

namespace Velmara3D::CameraManagements {

// Switches the view by turning whole camera objects on and off, with a per-frame pass that brings
// the primary camera in when no current camera is left. ActivateCamera records its choice in
// currentActiveCamera, and Update derives the primary object's state from that same reference.
void CameraActivationManager::Awake() { Instance = this; }

void CameraActivationManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CameraActivationManager::ActivateCamera(engine::render::Camera* targetCamera) {
    if (targetCamera == nullptr) {
        engine::Log::Warning("[CameraActivationManager.ActivateCamera] No camera given.");
        return;
    }
    if (currentActiveCamera.get() == targetCamera) return;
    // The target's own object can be among those switched off here, so it is switched on only
    // after the loop; the reverse order would leave it inactive.
    for (IngameCamera* camera : runtime().FindObjectsOfType<IngameCamera>()) {
        camera->object().SetActive(false);
    }
    currentActiveCamera = targetCamera;
    targetCamera->object().SetActive(true);
    targetCamera->SetEnabled(true);
}

engine::render::Camera* CameraActivationManager::CurrentCamera() const {
    if (auto* current = currentActiveCamera.get()) return current;
    return primaryCamera.get();
}

void CameraActivationManager::RegisterCameraToEnvironmentManager(engine::render::Camera* camera) {
    if (environmentManager == nullptr || camera == nullptr) return;
    // The handle is built from the instance id alone, so no camera pointer is passed to the sky
    // model.
    environmentManager->AddCamera(
        engine::env::CameraHandle{static_cast<std::uint64_t>(camera->GetInstanceID())});
}

void CameraActivationManager::Update() {
    // A destroyed camera reads as none through its Ref; the Ref is dropped for clarity.
    if (!currentActiveCamera) currentActiveCamera.reset();
    if (auto* primary = primaryCamera.get()) {
        primary->object().SetActive(!currentActiveCamera);
    }
}

}  // namespace Velmara3D::CameraManagements
