// SPDX-License-Identifier: MIT
#pragma once
// The inspection's title bar: the building's name, and the floor buttons,
// shown only in the inside view. It builds the floor buttons once at its
// start (the mode builds them again whenever its building is set, since a
// restored mode learns its building later). Lives on the owner-only canvas
// of the mode object. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/world/buildings/BuildingController.h"

namespace Velmara3D::Modes::BuildingInspectionMode {

class BuildingInspectionModeController;
class FloorSelection;

class BuildingInspectionUIController : public engine::Component {
  public:
    engine::Ref<BuildingInspectionModeController> modeController;
    engine::Ref<engine::ui::Canvas> canvas;  // not read
    engine::Ref<UI::Basic::Localization::LocalizedText> title;
    engine::Ref<FloorSelection> floorSelector;
    engine::Ref<engine::Component> descriptionManager;  // not read

    // Sets the inspected building's view; nothing without a building.
    void SwitchToMode(Functions::Building::BuildingController::BuildingMode mode);
    // The title shows the building's name (empty without a building).
    void ShowTitle();

    void Start() override;
    // Title, and the floor buttons shown exactly while the view is not the outside view.
    void Update() override;
};

}  // namespace Velmara3D::Modes::BuildingInspectionMode
