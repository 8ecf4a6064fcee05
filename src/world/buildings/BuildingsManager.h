// SPDX-License-Identifier: MIT
#pragma once
// The scene's registry of buildings: finds a building by its id (focal
// points name their building that way). One per scene; `Instance` is the
// one that woke last and is cleared when it goes. While it is the instance
// it answers the focal points' building lookups (the inspection parameter
// and the inspectable of an id). The buildings are set by the scene
// builder. Main thread only.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/world/buildings/BuildingController.h"

namespace Velmara3D::Functions::Building {

class BuildingsManager : public engine::Component {
  public:
    static inline BuildingsManager* Instance = nullptr;

    std::vector<engine::Ref<BuildingController>> buildingControllers;

    // The first live building, in array order, whose id equals `buildingId`
    // byte for byte; null when none has it.
    BuildingController* GetBuildingControllerById(std::string_view buildingId) const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Velmara3D::Functions::Building
