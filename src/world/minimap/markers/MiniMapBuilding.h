// SPDX-License-Identifier: MIT
#pragma once
// A building's minimap marker: its name point at the building's centre focal
// point (clicking it opens the building's information panel), and, for a
// building with an interior, its exterior picture below the zoom level of
// the inside view and the picture of the floor in view above it. Fed its
// BuildingController (as a BuildingController*) by the map every frame; any
// other data leaves it without a target and changes nothing else. Main
// thread only.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "src/world/buildings/BuildingController.h"
#include "src/world/minimap/MiniMapElement.h"
#include "src/world/minimap/MiniMapLandmarkPoint.h"

namespace Velmara3D::World {

// A fed marker's object is named this followed by its building's id.
inline constexpr const char* kMiniMapBuildingNamePrefix = "Building ";

class MiniMapBuilding : public MiniMapElement {
  public:
    std::string buildingId;
    engine::Ref<MiniMapLandmarkPoint> buildingNamePoint;
    engine::Ref<Functions::Building::BuildingController> targetBuildingController;
    bool hasInteriorStructure = false;
    engine::Ref<engine::Object> externalImage;
    std::vector<engine::Ref<engine::Object>> internalFloorObjects;  // one per floor, lowest first
    float minimumZoomLevelOfInternalView = 2;
    int currentFloorOfView = 0;

    // Makes the picture of floor `index` (the template's look); floors the
    // marker has no picture for get one from here when first fed. Unset: none.
    std::function<engine::Object*(MiniMapBuilding&, int index)> makeFloorObject;

    void Start() override;
    void OnSetStatus(const std::any& data) override;
    void Update() override;
    // Opens the target building's information panel through the map.
    void ShowLandmarkInspection();

  private:
    engine::Subscription click_;
};

}  // namespace Velmara3D::World
