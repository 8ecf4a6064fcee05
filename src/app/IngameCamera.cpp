// SPDX-License-Identifier: MIT
#include "src/app/IngameCamera.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "src/app/CameraActivationManager.h"

namespace Velmara3D::CameraManagements {

// Ties one scene camera to the camera manager: Awake looks the camera up, Start reports it as
// fallback or current view, and Update applies the manager's anti-aliasing setting, translated
// here. The manager is reached through its static Instance, so it must have woken before Start
// runs. A mode value outside the listed ones gives None.
engine::render::AntialiasingMode IngameCamera::ToRendererMode(AntialiasingMode mode) {
    using Renderer = engine::render::AntialiasingMode;
    switch (mode) {
        case AntialiasingMode::FXAA: return Renderer::FastApproximate;
        case AntialiasingMode::TAA: return Renderer::Temporal;
        case AntialiasingMode::SMAA: return Renderer::SubpixelMorphological;
        case AntialiasingMode::DLSS: return Renderer::Temporal;
        case AntialiasingMode::None: break;
    }
    return Renderer::None;
}

void IngameCamera::Awake() {
    _cameraComponent = GetComponent<engine::render::Camera>();
    if (!_cameraComponent) {
        engine::Log::Warning("[IngameCamera] No camera on \"" + object().name() + "\".");
    }
}

void IngameCamera::Start() {
    CameraActivationManager* manager = CameraActivationManager::Instance;
    if (manager == nullptr) {
        engine::Log::Error("CameraActivationManager.Instance 未初始化！");
        return;
    }
    // Without a camera component the pointer is null: the primary branch then stores an empty
    // reference, while ActivateCamera refuses it with a warning.
    if (isPrimaryCamera) {
        manager->primaryCamera = _cameraComponent.get();
    } else {
        manager->ActivateCamera(_cameraComponent.get());
    }
}

void IngameCamera::Update() {
    CameraActivationManager* manager = CameraActivationManager::Instance;
    if (manager == nullptr || !_cameraComponent) return;
    // Copied every frame, so a changed manager setting reaches the camera without any
    // notification.
    _cameraComponent->antialiasingMode = ToRendererMode(manager->antialiasingMode);
}

}  // namespace Velmara3D::CameraManagements
