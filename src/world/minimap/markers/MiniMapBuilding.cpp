// SPDX-License-Identifier: MIT
#include "src/world/minimap/markers/MiniMapBuilding.h"

#include "engine/core/Application.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/world/minimap/MiniMap.h"

namespace Velmara3D::World {

using Functions::Building::BuildingController;

// Keeps a building's marker in step with the building it is fed and switches between exterior and
// floor pictures by zoom. OnSetStatus copies name, interior settings and position from the
// building, and Update uses the copied settings to choose what is shown. The base Start must run,
// since it finds the map that Update and ShowLandmarkInspection use and the placement record that
// OnSetStatus fills.
void MiniMapBuilding::Start() {
    MiniMapElement::Start();
    if (MiniMapLandmarkPoint* point = buildingNamePoint.get()) {
        engine::Ref<MiniMapBuilding> self(this);
        click_ = point->onClick.Subscribe([self] {
            if (MiniMapBuilding* b = self.get()) b->ShowLandmarkInspection();
        });
    }
}

void MiniMapBuilding::OnSetStatus(const std::any& data) {
    if (engine::Application::isServerPlatform()) return;
    // The pointer form of any_cast gives null for another type instead of throwing. The stored
    // type must match exactly, so a pointer to a derived class would not be accepted either.
    BuildingController* const* given = std::any_cast<BuildingController*>(&data);
    BuildingController* building = given ? *given : nullptr;
    targetBuildingController = engine::Ref<BuildingController>(building);
    if (!building) return;
    if (buildingId != building->buildingId) {
        buildingId = building->buildingId;
        object().SetName(std::string(kMiniMapBuildingNamePrefix) + buildingId);  // scripts find markers by it
    }
    if (MiniMapLandmarkPoint* point = buildingNamePoint.get())
        if (engine::ui::Text* label = point->label.get())
            if (auto* localized = label->GetComponent<UI::Basic::Localization::LocalizedText>()) {
                UI::Basic::Localization::LocalizedString name(building->buildingName);
                if (!(localized->text == name)) localized->text = name;
            }
    hasInteriorStructure = building->supportInteriorView;
    minimumZoomLevelOfInternalView = building->minimumZoomLevelOfInternalView;
    if (makeFloorObject)
        for (size_t i = internalFloorObjects.size(); i < building->floors.size(); ++i)
            internalFloorObjects.emplace_back(makeFloorObject(*this, static_cast<int>(i)));
    if (World::MiniMapObject* placed = MiniMapObject.get()) {
        engine::Transform* at = &building->object().transform();  // without a centre point: the building's own place
        if (auto* centre = building->centerFocalPoint.get()) at = &centre->transform();
        placed->realWorldPosition = at->position();
    }
}

void MiniMapBuilding::Update() {
    if (!hasInteriorStructure) return;
    const MiniMap* map = MiniMapManager.get();
    // The target zoom decides, and the limit itself counts as inside: with a minimum of 2, a
    // target of 2 shows the floor and 1.9 the exterior. Without a map the exterior is shown.
    const bool outside = !map || map->targetZoomLevel < minimumZoomLevelOfInternalView;
    for (size_t i = 0; i < internalFloorObjects.size(); ++i)
        if (engine::Object* floor = internalFloorObjects[i].get()) {
            const bool shown = !outside && static_cast<int>(i) == currentFloorOfView;
            if (floor->activeSelf() != shown) floor->SetActive(shown);
        }
    if (engine::Object* exterior = externalImage.get())
        if (exterior->activeSelf() != outside) exterior->SetActive(outside);
}

void MiniMapBuilding::ShowLandmarkInspection() {
    MiniMap* map = MiniMapManager.get();
    if (!map) return;
    map->ShowLandmarkInspection(targetBuildingController.get());
}

}  // namespace Velmara3D::World
