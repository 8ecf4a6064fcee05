// SPDX-License-Identifier: MIT
#include "scenes/Cameras.h"

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "scenes/SkyTimeWeatherManager.h"
#include "src/app/CameraActivationManager.h"
#include "src/app/IngameCamera.h"
#include "src/modes/ModeHooks.h"
#include "src/ui/widgets/UiCamera.h"

namespace Velmara3D::Scenes {
namespace {

using CameraManagements::CameraActivationManager;

// Built from the instance id alone, so the same camera gives the same handle each time and the
// handle holds no pointer to it.
engine::env::CameraHandle HandleOf(const engine::render::Camera& camera) {
    return {static_cast<std::uint64_t>(camera.GetInstanceID())};
}

// Looked up afresh on each call and null while there is no manager, so callers test the result and
// do not keep it.
engine::env::SkyTimeWeather* Sky() {
    auto* owner = SkyTimeWeatherManager::Instance;
    return owner ? &owner->sky() : nullptr;
}

// The interface's projections (labels and signs over the world) through the
// current in-game camera, else the camera drawn last.
class ActiveUiCamera : public engine::Component, public UI::Basic::IUiCamera {
  public:
    engine::Vector2 WorldToScreenPoint(engine::Vector3 world) const override {
        const engine::render::Camera* camera = View();
        // With no camera at all a point projects to (0, 0), while IntersectsFrustum answers false.
        if (!camera) return {};
        engine::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    bool IntersectsFrustum(engine::Vector3 center, engine::Vector3 size) const override {
        const engine::render::Camera* camera = View();
        return camera && camera->BoxInView(center, size);
    }
    void OnEnable() override { UI::Basic::UiCamera::Set(this); }
    void OnDisable() override {
        // Clears the slot only if it still holds this object; otherwise disabling an older one
        // would remove its successor.
        if (UI::Basic::UiCamera::Get() == this) UI::Basic::UiCamera::Set(nullptr);
    }

  private:
    const engine::render::Camera* View() const {
        // A manager without a current camera falls through to the engine's main camera, just as a
        // missing manager does.
        if (auto* manager = CameraActivationManager::Instance)
            if (auto* camera = manager->CurrentCamera()) return camera;
        return engine::render::MainCamera(runtime());
    }
};

// Takes a mode's camera off the sky's list when the camera's object goes.
class SkyCameraEntry : public engine::Component {
  public:
    engine::env::CameraHandle handle;
    void OnDestroy() override {
        // When the scene closes, the sky's owner may go before the camera, so its absence is
        // normal here.
        if (auto* sky = Sky()) sky->RemoveCamera(handle);
    }
};

// The hook receives a plain Component; one that is not a camera, or a call without a manager, is
// ignored.
void RegisterModeCamera(engine::Component& component) {
    auto* camera = dynamic_cast<engine::render::Camera*>(&component);
    auto* manager = CameraActivationManager::Instance;
    if (!camera || !manager) return;
    manager->RegisterCameraToEnvironmentManager(camera);
    // The entry sits on the camera's own object, so destroying that object takes the handle off
    // the sky's list.
    camera->object().AddComponent<SkyCameraEntry>()->handle = HandleOf(*camera);
}

void UseMainCameraForSky() {
    engine::Runtime* rt = engine::Runtime::Current();
    auto* sky = Sky();
    if (!rt || !sky) return;
    if (const engine::render::Camera* camera = engine::render::MainCamera(*rt))
        sky->SetMainCamera(HandleOf(*camera));
}

}  // namespace

void BuildCameras(engine::Runtime& rt, engine::env::SkyTimeWeather* sky) {
    engine::Object* managerObject = rt.CreateObject("CameraActivationManager");
    auto* manager = managerObject->AddComponent<CameraActivationManager>();
    manager->environmentManager = sky;
    managerObject->AddComponent<ActiveUiCamera>();

    engine::Object* site = rt.CreateObject("SiteCamera");
    site->transform().SetPosition(kSiteCameraPosition);
    // The position must be set first, since the direction to the centre is worked out from it.
    site->transform().LookAt({0, 0, 0});
    auto* camera = site->AddComponent<engine::render::Camera>();
    camera->farClipPlane = 2000;
    site->AddComponent<CameraManagements::IngameCamera>()->isPrimaryCamera = true;
    if (sky) sky->SetMainCamera(HandleOf(*camera));

    // Both hooks are static and capture nothing from this call; building the cameras again sets
    // the same functions.
    Modes::ModeHooks::registerCamera = RegisterModeCamera;
    Modes::ModeHooks::useMainCameraForEnvironment = UseMainCameraForSky;
}

}  // namespace Velmara3D::Scenes
