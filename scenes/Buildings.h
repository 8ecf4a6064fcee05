// SPDX-License-Identifier: MIT
#pragma once
// The site's buildings as scene data: a BuildingController on every drawn
// building (Site/Buildings/<buildingId>) wired to its exterior, interior
// shell, floors and highlights, the focal points its inspection labels
// (under "InspectionFocalPoints": "Exterior", "Interior" and one object per
// floor inside "Interior"), the two corners of its camera rectangle, and
// the scene's BuildingsManager ("Buildings") that finds them by id.
// The marker and destinations are the site's own focal points (scenes/Places),
// so this runs after BuildPlaces. Main thread, once per scene. Below: the building inspection mode that
// puts one of these buildings under an orbit camera.

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/replication/NetworkManager.h"
#include "src/modes/ModesManager.h"
#include "src/world/buildings/BuildingsManager.h"

namespace Velmara3D::Scenes {

inline constexpr const char* kInspectionFocalPointsName = "InspectionFocalPoints";
// Template id of a building's minimap marker element.
inline constexpr const char* kMiniMapBuildingTemplate = "MiniMapBuilding";

inline constexpr const char* kBuildingInspectionModeTemplate = "mode-building-inspection";
inline constexpr const char* kFloorButtonTemplate = "BuildingInspectionFloorButton";

// `site` is the object CreateSite made (null: a manager without buildings).
Functions::Building::BuildingsManager* BuildBuildings(engine::Runtime& rt, engine::Object* site);

// The building inspection as a player mode: its template (an orbit camera
// rig, a canvas with the title bar, the floor buttons and the label layer,
// and a function group with its settings window and the way back), the
// templates of its floor button and windows, its entry in a player's mode
// stack and its spawn registration.
void RegisterBuildingInspectionTemplates(engine::Runtime& rt);
void AddBuildingInspectionMode(Modes::ModesManager& modes);
void RegisterBuildingInspectionSpawnable(engine::net::NetworkManager& net);

}  // namespace Velmara3D::Scenes
