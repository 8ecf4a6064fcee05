// SPDX-License-Identifier: MIT
#include "src/modes/BuildingInspectionMode/FloorSelection.h"

#include "engine/core/Runtime.h"
#include "src/modes/BuildingInspectionMode/BuildingInspectionModeController.h"
#include "src/ui/widgets/UiObjects.h"

namespace Velmara3D::Modes::BuildingInspectionMode {

using Functions::Building::BuildingController;

namespace {

// Builds the floor buttons and keeps them in step through one shared value, the building's
// currentFloorIndex. A click writes it, and each button compares it with its own floorIndex every
// frame to choose its colour, so a floor change made elsewhere is marked too.
BuildingController* Building(const engine::Ref<BuildingInspectionModeController>& mode) {
    auto* m = mode.get();
    return m ? m->targetBuilding.get() : nullptr;
}

}  // namespace

void FloorSelection::UpdateButtons() {
    engine::Object* parent = instanceParent.get();
    if (!parent) return;
    UI::Basic::DestroyChildren(*parent);
    BuildingController* building = Building(controller);
    if (!building) return;
    // Only the order is reversed, not the index: three floors give buttons 2, 1, 0. The signed k
    // lets the loop end below 0 and skips an empty list, where it starts at -1.
    for (int k = static_cast<int>(building->floors.size()) - 1; k >= 0; --k) {
        engine::Object* o = runtime().Instantiate(buttonTemplate, parent);
        if (!o) return;
        o->SetName("Floor " + std::to_string(k));
        if (auto* look = o->GetComponent<UI::Basic::ButtonExtension>()) look->text = building->floors[k].floorName;
        if (auto* button = o->GetComponent<FloorSelectionButton>()) {
            button->floorIndex = k;
            button->controller = controller;
        }
    }
}

void FloorSelectionButton::Start() {
    _image = GetComponent<UI::Basic::ButtonExtension>();
    if (auto* look = _image.get())
        if (auto* b = look->button.get() ? look->button.get() : GetComponent<engine::ui::Button>()) {
            // The listener holds a Ref, so a click after this component is gone does nothing.
            engine::Ref<FloorSelectionButton> self(this);
            b->onClick.AddListener([self] {
                if (auto* s = self.get()) s->OnClick();
            });
        }
}

void FloorSelectionButton::OnClick() {
    if (BuildingController* b = Building(controller)) b->currentFloorIndex = floorIndex;
}

bool FloorSelectionButton::IsSelected() const {
    BuildingController* b = Building(controller);
    return b && b->currentFloorIndex == floorIndex;
}

void FloorSelectionButton::Update() {
    if (auto* look = _image.get()) look->buttonColor = IsSelected() ? onSelected : onUnselected;
}

}  // namespace Velmara3D::Modes::BuildingInspectionMode
