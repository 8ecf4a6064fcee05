// SPDX-License-Identifier: MIT
#include "src/modes/BuildingInspectionMode/BuildingInspectionUIController.h"

#include "src/modes/BuildingInspectionMode/BuildingInspectionModeController.h"
#include "src/modes/BuildingInspectionMode/FloorSelection.h"

namespace Velmara3D::Modes::BuildingInspectionMode {

using Functions::Building::BuildingController;

namespace {

// Writes view changes to the inspected building and polls that building every frame for the title
// and the floor buttons' visibility. The building is looked up through the mode each time and not
// cached, so a new target shows at the next Update. SwitchToMode only writes buildingMode; the
// buttons follow from the polling.
BuildingController* Building(const engine::Ref<BuildingInspectionModeController>& mode) {
    auto* m = mode.get();
    return m ? m->targetBuilding.get() : nullptr;
}

}  // namespace

void BuildingInspectionUIController::SwitchToMode(BuildingController::BuildingMode mode) {
    if (BuildingController* b = Building(modeController)) b->buildingMode = mode;
}

void BuildingInspectionUIController::ShowTitle() {
    BuildingController* b = Building(modeController);
    if (auto* t = title.get()) t->text = b ? b->buildingName : std::string();
}

void BuildingInspectionUIController::Start() {
    if (auto* floors = floorSelector.get()) floors->UpdateButtons();
}

void BuildingInspectionUIController::Update() {
    ShowTitle();
    BuildingController* b = Building(modeController);
    // Every mode other than OutsideView counts as inside, and having no building counts as
    // outside.
    const bool inside = b && b->buildingMode != BuildingController::BuildingMode::OutsideView;
    if (auto* floors = floorSelector.get(); floors && floors->object().activeSelf() != inside)
        floors->object().SetActive(inside);
}

}  // namespace Velmara3D::Modes::BuildingInspectionMode
