// SPDX-License-Identifier: MIT
#pragma once
// The drone simulation mode ("drone-simulation-mode"): its template holds
// the drone (flight controller, parts, model) and, for the owner only, the
// flight screen and the two cameras. Entered with the take-off spot as a
// (world position, world Euler angles) pair; the owner's copy places the
// drone there, puts the remote control into the person's hands, feeds the
// minimap marker and makes the camera of the view mode the current one.
// Every other peer's copy turns its drone into a replica that only shows
// what the owner shares (rotor power, lights, the synced pose).
//
// Mode state, keys in this order: "viewMode" ("Drone" / "External"),
// "position" and "rotation" (the drone's world pose in the engine's JSON
// form of a vector and a rotation, as strings), "gimbalRotation", "crash",
// "zoom", "state" (the flight state's name), "mode" (the speed mode's name),
// then "home" (a vector string) and "heading" (the yaw at take-off,
// degrees). The last two are optional when restoring: a state written
// without them restores everything before them and keeps the home the
// drone has. A missing or unreadable key among the others stops the restore
// there, logged as an error; what was set before it stays. A state without
// the placement pair (a restore) places the drone at the state's position.
// Main thread only.

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "src/drone/DroneAdvancedController.h"
#include "src/drone/DroneController.h"
#include "src/drone/ui/DroneAppUI.h"
#include "src/input/InputProxy.h"
#include "src/modes/Mode.h"
#include "src/world/minimap/IMapFocusableMode.h"
#include "src/world/minimap/MapManager.h"

namespace Tolvik::VavodIdudazore {

class Gimbal;

class DroneSimulationModeController : public Velmara3D::Modes::Mode, public Velmara3D::World::IMapFocusableMode {
  public:
    enum class ViewMode { Drone = 0, External = 1 };

    engine::Ref<DroneController> mainController;
    engine::Ref<DroneAdvancedController> advancedController;
    engine::Ref<engine::render::Camera> droneCamera;
    engine::Ref<engine::render::Camera> externalCamera;
    engine::Ref<DroneAppUI> droneAppUI;
    engine::Ref<Velmara3D::InputManagement::InputSystem::InputProxy> inputProxy;
    engine::Vector3 playerSignShift{0, 0.3f, 0};
    ViewMode viewMode = ViewMode::Drone;
    std::string miniMapSignTemplate;
    // Registry id of the owner's marker; -1 while none was made.
    int _miniMapSignIndex = -1;

    int GetFocusElementID() const override { return _miniMapSignIndex; }
    bool HasPlayerSign() const override { return true; }
    engine::Vector3 PlayerSignWorldSpaceLocation() const override;

    // `parameter` is a std::pair<engine::Vector3, engine::Vector3> (position,
    // Euler angles); anything else leaves the drone where it is.
    void OnModeInitializedAsLocalPlayer(const Velmara3D::Modes::ModeParameter& parameter) override;
    void OnReactivate() override {}
    void OnDisableInput() override { SetInput(false); }
    void OnEnableInput() override { SetInput(true); }
    std::optional<std::string> SerializeModeState() override;
    void DeserializeModeState(const std::optional<std::string>& state) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The drone's object, or null.
    engine::Object* Drone() const;
    Gimbal* DroneGimbal() const;

  private:
    void SetInput(bool enabled);
    engine::Ref<Velmara3D::World::MapManager> _miniMapRegistry;
    bool _startedAbility = false;
};

}  // namespace Tolvik::VavodIdudazore
