// SPDX-License-Identifier: MIT
#pragma once
// The floor buttons of the inspection: one per floor of the inspected
// building, the highest floor first, each naming its floor. Clicking one
// shows that floor; the floor shown is marked in the selected colour.
// Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "src/ui/widgets/ButtonExtension.h"

namespace Velmara3D::Modes::BuildingInspectionMode {

class BuildingInspectionModeController;

class FloorSelection : public engine::Component {
  public:
    engine::Ref<BuildingInspectionModeController> controller;
    std::string buttonTemplate;  // template id of one floor button
    engine::Ref<engine::Object> instanceParent;

    // Replaces the buttons under `instanceParent` with one per floor of the
    // mode's building, from the highest index down; none without a building.
    void UpdateButtons();
};

class FloorSelectionButton : public engine::Component {
  public:
    engine::Ref<BuildingInspectionModeController> controller;
    int floorIndex = 0;
    engine::Color onSelected{0.95f, 0.62f, 0.18f, 1};
    engine::Color onUnselected{0.22f, 0.24f, 0.28f, 0.9f};
    engine::Ref<UI::Basic::ButtonExtension> _image;

    // Shows this button's floor; bound to the button.
    void OnClick();
    // Whether the inspected building shows this button's floor.
    bool IsSelected() const;

    void Start() override;
    void Update() override;
};

}  // namespace Velmara3D::Modes::BuildingInspectionMode
