// SPDX-License-Identifier: MIT
#pragma once
// Marks an in-game camera for the CameraActivationManager.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/AntialiasingMode.h"
#include "engine/render/Camera.h"
#include "src/app/AntialiasingMode.h"

namespace Velmara3D::CameraManagements {

// Placed beside an engine::render::Camera. At start the primary camera registers itself as the
// manager's fallback; any other camera makes itself current (so the camera that starts last is
// the view). Every frame it applies the manager's anti-aliasing mode to its camera (the camera
// holds the renderer's per-camera settings itself). Main thread only.
class IngameCamera : public engine::Component {
public:
    bool isPrimaryCamera = false;  // configuration

    // The camera beside this component, cached when it wakes (null without one).
    engine::render::Camera* CameraComponent() const { return _cameraComponent.get(); }

    // How the renderer smooths edges for each setting. DLSS has no counterpart in the
    // renderer and takes the temporal mode, the closest one it has.
    static engine::render::AntialiasingMode ToRendererMode(AntialiasingMode mode);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::render::Camera> _cameraComponent;
};

}  // namespace Velmara3D::CameraManagements
