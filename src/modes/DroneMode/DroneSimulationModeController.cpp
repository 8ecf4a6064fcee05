// SPDX-License-Identifier: MIT
#include "src/modes/DroneMode/DroneSimulationModeController.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

#include "engine/character/CharacterLocomotion.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/app/CameraActivationManager.h"
#include "src/drone/DroneFlight.h"
#include "src/drone/Gimbal.h"
#include "src/modes/PersonViewMode/PersonViewModeController.h"
#include "src/modes/PoseJson.h"
#include "src/modes/Props/DroneControlAbility.h"

namespace Tolvik::VavodIdudazore {
namespace {

using Json = nlohmann::ordered_json;
using Velmara3D::Modes::ReadRotation;
using Velmara3D::Modes::ReadVector;
using Velmara3D::Modes::RotationJson;
using Velmara3D::Modes::VectorJson;
using AircraftState = DroneController::AircraftState;
using SpeedMode = DroneAdvancedController::SpeedMode;
using Velmara3D::Modes::PersonViewMode::DroneControlAbility;
using Velmara3D::Modes::PersonViewMode::PersonViewModeController;

using Placement = std::pair<engine::Vector3, engine::Vector3>;

// In these three tables a name's position is the number of its enum value. The names are what the
// saved state contains, so renaming one makes older text unreadable, and reordering changes what
// it means.
constexpr const char* kViewModeNames[] = {"Drone", "External"};
constexpr const char* kStateNames[] = {"Locked", "Idle", "InFlight", "ReturningHome"};
constexpr const char* kSpeedModeNames[] = {"Cine", "Normal", "Sport"};

// The match is exact, case included: "Sport" gives 2, while "sport" throws. DeserializeModeState
// catches the exception and logs it.
template <size_t N>
int IndexOfName(const char* const (&names)[N], const std::string& name, const char* what) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    throw std::invalid_argument(std::string("unknown ") + what + " \"" + name + "\"");
}

// A value outside the table gives the first name instead of reading past the end, so a state
// number of 7 would be written as "Locked".
template <size_t N>
const char* NameOf(const char* const (&names)[N], int value) {
    return value >= 0 && static_cast<size_t>(value) < N ? names[value] : names[0];
}


PersonViewModeController* PersonView(const engine::Ref<Velmara3D::Modes::Mode>& parent) {
    return dynamic_cast<PersonViewModeController*>(parent.get());
}

}  // namespace

engine::Object* DroneSimulationModeController::Drone() const {
    DroneController* controller = mainController.get();
    return controller ? &controller->object() : nullptr;
}

Gimbal* DroneSimulationModeController::DroneGimbal() const {
    DroneAdvancedController* advanced = advancedController.get();
    return advanced ? advanced->gimbal.get() : nullptr;
}

// Without a drone the result is the shift alone, measured from the world origin.
engine::Vector3 DroneSimulationModeController::PlayerSignWorldSpaceLocation() const {
    engine::Object* drone = Drone();
    return (drone ? drone->transform().position() : engine::Vector3{}) + playerSignShift;
}

void DroneSimulationModeController::OnModeInitializedAsLocalPlayer(const Velmara3D::Modes::ModeParameter& parameter) {
    // The owner's cameras and flight screen are built hidden, so no other peer ever shows them.
    if (engine::Object* own = nonPlayerObject.get()) own->SetActive(true);
    // The pointer form of any_cast gives null for a parameter of another type instead of throwing.
    // The mode then starts with the drone where it already is. The preparation mode's Submit sends
    // the expected pair of position and Euler angles.
    const Placement* placement = std::any_cast<Placement>(&parameter);
    DroneController* controller = mainController.get();
    if (!placement || !controller) return;
    controller->PlaceAt(placement->first, engine::Quaternion::Euler(placement->second));
    // The target heading is set to the yaw the drone was just placed with, so the two agree from
    // the start: Euler angles of (0, 90, 0) give 90.
    controller->targetDirection = placement->second.y;
}

void DroneSimulationModeController::SetInput(bool enabled) {
    if (auto* proxy = inputProxy.get()) proxy->isInputEnabled = enabled;
}

// A copy that is not owned has its controllers and input switched off before the drone is made a
// replica, and returns before the map marker and the control ability, which belong to the owner.
void DroneSimulationModeController::Start() {
    ModeStart();
    if (!isOwned()) {
        engine::Log::Info("[DroneSimulationModeController.Start] isOwned is false, the drone becomes a replica.");
        if (auto* advanced = advancedController.get()) advanced->SetEnabled(false);
        if (auto* controller = mainController.get()) controller->SetEnabled(false);
        if (auto* proxy = inputProxy.get()) proxy->SetEnabled(false);
        if (engine::Object* drone = Drone()) MakeDroneReplica(*drone);
        return;
    }
    if (auto* map = Velmara3D::World::MapManager::Instance) {
        // The registry is kept along with the index, so that Update and OnDestroy go back to the
        // one that issued the index and not to whatever Instance holds by then.
        _miniMapSignIndex = map->CreateMapObject(miniMapSignTemplate);
        _miniMapRegistry = engine::Ref<Velmara3D::World::MapManager>(map);
    }
    if (PersonViewModeController* person = PersonView(parentMode))
        if (auto* body = person->characterLocomotion.get())
            _startedAbility = body->TryStartAbility<DroneControlAbility>();
}

// The owner passes the drone's position and yaw to its map marker and keeps the active camera in
// line with viewMode. Code that changes the view therefore only has to set viewMode; the camera
// follows on the next update.
void DroneSimulationModeController::Update() {
    SyncUserInfoStep();
    if (!isOwned()) return;
    if (auto* map = _miniMapRegistry.get())
        if (engine::Object* drone = Drone())
            map->ProvideObjectData(_miniMapSignIndex,
                                   Velmara3D::World::PlayerSignMiniMapElementData{
                                       drone->transform().position(), drone->transform().eulerAngles().y, {}});
    engine::render::Camera* camera = viewMode == ViewMode::External ? externalCamera.get() : droneCamera.get();
    auto* cameras = Velmara3D::CameraManagements::CameraActivationManager::Instance;
    // Activation is requested only when another camera is current. If the camera for the chosen
    // view is missing, the current one stays.
    if (cameras && camera && cameras->CurrentCamera() != camera) cameras->ActivateCamera(camera);
}

void DroneSimulationModeController::OnDestroy() {
    if (_miniMapSignIndex >= 0) {  // a copy that made no marker removes none
        if (auto* map = _miniMapRegistry.get()) map->DestroyMapObject(_miniMapSignIndex);
        // Clearing the index keeps a second call from removing the marker again.
        _miniMapSignIndex = -1;
    }
    if (PersonViewModeController* person = PersonView(parentMode))
        if (auto* body = person->characterLocomotion.get()) body->TryStopAbility<DroneControlAbility>();
}

std::optional<std::string> DroneSimulationModeController::SerializeModeState() {
    engine::Object* drone = Drone();
    DroneController* controller = mainController.get();
    DroneAdvancedController* advanced = advancedController.get();
    Gimbal* gimbal = DroneGimbal();
    Json state;
    state["viewMode"] = NameOf(kViewModeNames, static_cast<int>(viewMode));
    state["position"] = VectorJson(drone ? drone->transform().position() : engine::Vector3{});
    state["rotation"] = RotationJson(drone ? drone->transform().rotation() : engine::Quaternion::Identity());
    state["gimbalRotation"] = gimbal ? gimbal->xAngle : 0.0f;
    state["crash"] = advanced && advanced->isCrashed;
    state["zoom"] = advanced ? advanced->currentZoom : 1.0f;
    state["state"] = NameOf(kStateNames, controller ? static_cast<int>(controller->aircraftState) : 0);
    state["mode"] = NameOf(kSpeedModeNames, advanced ? static_cast<int>(advanced->speedMode) : 1);
    state["home"] = VectorJson(controller ? controller->home : engine::Vector3{});
    // Only the yaw of the home rotation is saved; reading it back sets the other two angles to 0.
    state["heading"] = controller ? controller->homeRotation.y : 0.0f;
    return state.dump(2);
}

// Fields are applied one at a time as they are read, and the first error ends the reading. With an
// unknown "state" name, the view, pose, gimbal angle, crash flag and zoom are already restored,
// while flight state, speed mode and home keep their old values. Missing text takes the same path
// to the log.
void DroneSimulationModeController::DeserializeModeState(const std::optional<std::string>& text) {
    DroneController* controller = mainController.get();
    DroneAdvancedController* advanced = advancedController.get();
    try {
        if (!text) throw std::invalid_argument("no state");
        Json state = Json::parse(*text);
        viewMode = static_cast<ViewMode>(IndexOfName(kViewModeNames, state.at("viewMode").get<std::string>(), "view"));
        engine::Object* drone = Drone();
        const engine::Vector3 position = ReadVector(state.at("position").get<std::string>());
        // PlaceAt takes a whole pose, so the position goes in with the current rotation first, and
        // the rotation below then goes in with the position just set. Without a controller the
        // transform is set directly.
        if (controller && drone)
            controller->PlaceAt(position, drone->transform().rotation());
        else if (drone)
            drone->transform().SetPosition(position);
        const engine::Quaternion rotation = ReadRotation(state.at("rotation").get<std::string>());
        if (controller && drone)
            controller->PlaceAt(drone->transform().position(), rotation);
        else if (drone)
            drone->transform().SetRotation(rotation);
        // The value is read before the gimbal is looked up, so a missing or mistyped key is an
        // error even on a drone without a gimbal. The fields below follow the same pattern.
        const float gimbalAngle = state.at("gimbalRotation").get<float>();
        if (Gimbal* gimbal = DroneGimbal()) gimbal->xAngle = gimbalAngle;
        const bool crash = state.at("crash").get<bool>();
        if (advanced) advanced->isCrashed = crash;
        const float zoom = state.at("zoom").get<float>();
        if (advanced) advanced->currentZoom = zoom;
        const auto flightState =
            static_cast<AircraftState>(IndexOfName(kStateNames, state.at("state").get<std::string>(), "state"));
        if (controller) controller->aircraftState = flightState;
        const auto speedMode =
            static_cast<SpeedMode>(IndexOfName(kSpeedModeNames, state.at("mode").get<std::string>(), "speed mode"));
        if (advanced) advanced->speedMode = speedMode;
        // Home and heading are looked up with find, so text without them still loads and the
        // current values stay. If present with the wrong type, they still raise an error.
        if (auto home = state.find("home"); home != state.end() && controller)
            controller->home = ReadVector(home->get<std::string>());
        if (auto heading = state.find("heading"); heading != state.end() && controller)
            controller->homeRotation = {0, heading->get<float>(), 0};
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[DroneSimulationModeController.DeserializeModeState] 反序列化失败: ") + e.what());
    }
}

}  // namespace Tolvik::VavodIdudazore
