// SPDX-License-Identifier: MIT
#pragma once
// The site's buildings as scene data: a BuildingController on every drawn
// building (Site/Buildings/<buildingId>) wired to its exterior, interior
// shell, floors and highlights, the focal points its inspection labels
// (under "InspectionFocalPoints": "Exterior", "Interior" and one object per
// floor inside "Interior"), the two corners of its camera rectangle, and
// the scene's BuildingsManager ("Buildings") that finds them by id.
// Main thread, once per scene.

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/world/buildings/BuildingsManager.h"

namespace Velmara3D::Scenes {

inline constexpr const char* kInspectionFocalPointsName = "InspectionFocalPoints";
// Template id of a building's minimap marker element.
inline constexpr const char* kMiniMapBuildingTemplate = "MiniMapBuilding";

// `site` is the object CreateSite made (null: a manager without buildings).
Functions::Building::BuildingsManager* BuildBuildings(engine::Runtime& rt, engine::Object* site);

}  // namespace Velmara3D::Scenes
