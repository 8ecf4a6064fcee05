// SPDX-License-Identifier: MIT
#include "src/world/buildings/BuildingController.h"

#include "engine/core/Runtime.h"
#include "src/world/minimap/MapManager.h"

namespace Velmara3D::Functions::Building {

// Each view is drawn by switching scene objects on or off, with no other state than their active
// flags. Start asks the map for a marker and draws the first view. Update compares mode,
// inspection flag and floor with the values it drew last, redraws on a difference, then passes the
// building to the map. UpdateBuildingVisibility goes through the SetActive helpers, which makes
// repeated calls cheap.
void BuildingController::SetActiveSafe(engine::Object* o, bool on) {
    if (!o || o->activeSelf() == on) return;
    o->SetActive(on);
}

void BuildingController::SetActiveRange(const std::vector<engine::Ref<engine::Object>>& objects, bool on) {
    for (const auto& o : objects) SetActiveSafe(o, on);
}

std::vector<BuildingController::FocalPoint*> BuildingController::DestinationTargets() const {
    std::vector<FocalPoint*> out;
    for (const auto& p : navigatableFocalPoints)
        if (FocalPoint* point = p.get()) out.push_back(point);
    return out;
}

bool BuildingController::ShowsInsideView() const {
    return buildingMode == BuildingMode::InspectionInsideView && inInspectionMode;
}

void BuildingController::UpdateBuildingVisibility() {
    const bool inside = ShowsInsideView();
    SetActiveSafe(interiorInspectionObject, inside);
    SetActiveSafe(exteriorFocalPoints, !inside);
    SetActiveSafe(interiorFocalPoints, inside);
    SetActiveRange(detailedExteriorObject, !inside);
    SetActiveSafe(detailedInteriorObject, true);
    for (size_t k = 0; k < floors.size(); ++k) {
        Floor& f = floors[k];
        // Outside, every floor's geometry is there (inside the shell) and no floor is picked out.
        const bool shown = inside && static_cast<int>(k) == currentFloorIndex;
        // Inside with three floors and index 1, k = 1 gets its highlight, focal points and
        // geometry while 0 and 2 lose theirs. Outside, shown is false for every floor, so
        // highlights go off although the geometry stays on.
        SetActiveSafe(f.floorHighlightedForInspection, shown);
        SetActiveSafe(f.focalPoints, shown);
        SetActiveRange(f.floorObjectsForInspection, inside ? shown : true);
    }
}

void BuildingController::Start() {
    // A marker the map could not build would only log an unknown template whenever it tried.
    World::MapManager* map = World::MapManager::Instance;
    // When this is skipped the id stays -1, which Update and OnDestroy take as having no marker.
    if (map && !miniMapMarkTemplate.empty() && runtime().HasTemplate(miniMapMarkTemplate))
        _mapObjectId = map->CreateMapObject(miniMapMarkTemplate);
    UpdateBuildingVisibility();
    _isInitialized = true;
}

void BuildingController::Update() {
    // A floor change outside inspection is not drawn, but it is not lost: entering inspection
    // changes the flag, and that redraw reads the current index.
    if (buildingMode != _lastBuildingMode || inInspectionMode != _lastInInspectionMode ||
        (inInspectionMode && currentFloorIndex != _lastFloorIndex)) {
        UpdateBuildingVisibility();
        _lastBuildingMode = buildingMode;
        _lastInInspectionMode = inInspectionMode;
        _lastFloorIndex = currentFloorIndex;
    }
    if (World::MapManager* map = World::MapManager::Instance; map && _mapObjectId >= 0)
        map->ProvideObjectData(_mapObjectId, this);
}

void BuildingController::OnDestroy() {
    if (World::MapManager* map = World::MapManager::Instance; map && _mapObjectId >= 0) map->DestroyMapObject(_mapObjectId);
    // Forgetting the id keeps a later call from using a marker already given back.
    _mapObjectId = -1;
}

}  // namespace Velmara3D::Functions::Building
