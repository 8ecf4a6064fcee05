// SPDX-License-Identifier: MIT
#include "src/modes/BuildingInspectionMode/BuildingInspectionModeController.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/app/CameraActivationManager.h"
#include "src/modes/BuildingInspectionMode/BuildingInspectionModeCameraController.h"
#include "src/modes/BuildingInspectionMode/BuildingInspectionUIController.h"
#include "src/modes/BuildingInspectionMode/FloorSelection.h"
#include "src/modes/InstanceDictionary.h"
#include "src/world/focal/FocalPoint.h"

namespace Velmara3D::Modes::BuildingInspectionMode {

using Functions::Building::BuildingController;

// Entry and a restored state both end in Inspect, which records the building in targetBuilding and
// then derives labels, camera limits, title and floor buttons from it. Entry also hides the other
// label layers and lists them in hiddenLayers_. Both teardown paths replay that list, and it is
// emptied after use, so whichever path runs second finds nothing to show. The target and the
// hidden layers are held as engine::Ref and tested for null when used, since either may be gone by
// then.
BuildingController* BuildingInspectionModeController::BuildingOf(const ModeParameter& parameter) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The
    // parameter must hold the Ref itself: a bare BuildingController* does not match.
    const auto* ref = std::any_cast<engine::Ref<BuildingController>>(&parameter);
    return ref ? ref->get() : nullptr;
}

void BuildingInspectionModeController::ActivateCamera() {
    auto* cameras = CameraManagements::CameraActivationManager::Instance;
    if (cameras && inspectionCamera) cameras->ActivateCamera(inspectionCamera.get());
}

void BuildingInspectionModeController::HideOtherLabelLayers() {
    for (auto* layer : runtime().FindObjectsOfType<Functions::Inspection::DescriptionManager>()) {
        // The mode's own layer stays visible. With descriptionManager empty nothing matches, and
        // every layer found is hidden.
        if (layer == descriptionManager.get()) continue;
        layer->object().SetActive(false);
        hiddenLayers_.emplace_back(&layer->object());
    }
}

void BuildingInspectionModeController::ShowOtherLabelLayers() {
    for (auto& layer : hiddenLayers_)
        if (engine::Object* o = layer.get()) o->SetActive(true);
    // Keeps a later call from forcing these layers active again after something else has hidden
    // them.
    hiddenLayers_.clear();
}

void BuildingInspectionModeController::OnModeInitializedAsLocalPlayer(const ModeParameter& parameter) {
    if (engine::Object* own = nonPlayerObject.get()) own->SetActive(true);
    HideOtherLabelLayers();
    // The view is taken before the building is looked at, so entry without one still switches to
    // this rig's camera.
    ActivateCamera();
    Inspect(BuildingOf(parameter));
}

void BuildingInspectionModeController::OnReactivate() { ActivateCamera(); }

void BuildingInspectionModeController::Inspect(BuildingController* building) {
    if (!building) return;
    // Inspecting the same building again leaves its buildingMode alone, so an inside view stays
    // inside.
    if (BuildingController* before = targetBuilding.get(); before && before != building) {
        before->inInspectionMode = false;
        before->buildingMode = BuildingController::BuildingMode::OutsideView;
    }
    // Must come before the UI calls below: ShowTitle and UpdateButtons take no building but read
    // this field through the mode.
    targetBuilding = building;
    building->inInspectionMode = true;
    LabelFocalPoints(*building);
    SetCameraLimits(*building);
    if (auto* ui = uiController.get()) {
        ui->ShowTitle();
        if (auto* floors = ui->floorSelector.get()) floors->UpdateButtons();
    }
}

void BuildingInspectionModeController::LabelFocalPoints(BuildingController& building) {
    engine::Object* points = building.inspectableFocalPoints.get();
    if (!points) return;
    for (auto* point : points->GetComponentsInChildren<Functions::Inspection::FocalPoint>(true)) {
        // Assigned before Init, so that Init runs with this mode's layer already in place.
        point->descriptionManager = descriptionManager;
        point->Init();
    }
}

void BuildingInspectionModeController::SetCameraLimits(BuildingController& building) {
    auto* camera = cameraController.get();
    if (!camera) return;
    camera->viewFocusPoint = building.transform().position();
    camera->minViewDistance = building.viewDistanceMin;
    camera->maxViewDistance = building.viewDistanceMax;
    const engine::Object* lo = building.viewFocusPointMin.get();
    const engine::Object* hi = building.viewFocusPointMax.get();
    // Without both corner markers the camera keeps the focus rectangle it already has.
    if (!lo || !hi) return;
    // The two markers may be any opposite corners, as each axis is sorted on its own: (10, -5) and
    // (-20, 8) in x and z give a minimum of (-20, -5) and a maximum of (10, 8).
    const engine::Vector3 m = lo->transform().position(), M = hi->transform().position();
    camera->minViewFocusPoint = {std::min(m.x, M.x), 0, std::min(m.z, M.z)};
    camera->maxViewFocusPoint = {std::max(m.x, M.x), 0, std::max(m.z, M.z)};
}

void BuildingInspectionModeController::OnDestroy() {
    ShowOtherLabelLayers();
    Mode::OnDestroy();
}

void BuildingInspectionModeController::OnModeDestroyed() {
    ShowOtherLabelLayers();
    BuildingController* building = targetBuilding.get();
    if (!building) return;
    building->inInspectionMode = false;
    building->buildingMode = BuildingController::BuildingMode::OutsideView;
}

std::optional<std::string> BuildingInspectionModeController::SerializeModeState() {
    BuildingController* building = targetBuilding.get();
    if (building) InstanceDictionary::Set(building);
    nlohmann::ordered_json state;
    state[kTargetKey] = building ? building->GetInstanceID() : int64_t{-1};
    return state.dump(2);
}

void BuildingInspectionModeController::DeserializeModeState(const std::optional<std::string>& text) {
    // Inspect comes after every step that rejects bad input, which is why a failed playback leaves
    // the current building in place. The JSON library's exceptions derive from std::exception, so
    // one handler covers them and the two thrown here.
    try {
        if (!text) throw std::invalid_argument("no state");
        const auto state = nlohmann::json::parse(*text);
        const int64_t id = state.at(kTargetKey).get<int64_t>();
        BuildingController* building = InstanceDictionary::Get<BuildingController>(id);
        if (!building) throw std::invalid_argument("no building has the instance id " + std::to_string(id));
        Inspect(building);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kDeserializeFailedLog) + e.what());
    }
}

}  // namespace Velmara3D::Modes::BuildingInspectionMode
