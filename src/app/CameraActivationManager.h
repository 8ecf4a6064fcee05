// SPDX-License-Identifier: MIT
#pragma once
// Keeps exactly one in-game camera active, with the primary camera as the fallback.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/env/SkyTimeWeather.h"
#include "engine/render/Camera.h"
#include "src/app/AntialiasingMode.h"

namespace Velmara3D::CameraManagements {

// Scene component of the main scene. Modes call ActivateCamera when they take over the view;
// every frame the primary camera's object is active exactly when no other camera is current,
// so a destroyed current camera drops back to the primary one on the next frame. Each
// IngameCamera applies `antialiasingMode` to its camera every frame. Main thread only.
class CameraActivationManager : public engine::Component {
public:
    // Set when a manager wakes (the last one to wake wins); cleared when that one goes.
    static inline CameraActivationManager* Instance = nullptr;

    // The sky, time and weather model that draws for extra cameras (configuration; may be
    // null). Must outlive this manager.
    engine::env::SkyTimeWeather* environmentManager = nullptr;
    // Registered by the IngameCamera marked primary.
    engine::Ref<engine::render::Camera> primaryCamera;
    // The camera activated last, or none.
    engine::Ref<engine::render::Camera> currentActiveCamera;
    AntialiasingMode antialiasingMode = AntialiasingMode::None;

    // Makes `targetCamera` the current camera: deactivates the objects of every IngameCamera
    // of the loaded scenes (the primary one included), then activates the target's object and
    // enables the camera. Nothing happens when it is already current; a null camera is refused
    // with a warning.
    void ActivateCamera(engine::render::Camera* targetCamera);
    // The current camera, or the primary one when there is none (may be null).
    engine::render::Camera* CurrentCamera() const;
    // Hands `camera` to the sky as an additional camera (no-op without a model or camera).
    void RegisterCameraToEnvironmentManager(engine::render::Camera* camera);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Velmara3D::CameraManagements
