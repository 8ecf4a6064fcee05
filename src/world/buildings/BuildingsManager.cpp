// SPDX-License-Identifier: MIT
#include "src/world/buildings/BuildingsManager.h"

#include "src/world/focal/BuildingLookup.h"

namespace Velmara3D::Functions::Building {

// Keeps a list of buildings searchable by id and lends that search to the focal points through two
// BuildingLookup hooks. Awake installs the hooks and OnDestroy takes them away.
BuildingController* BuildingsManager::GetBuildingControllerById(std::string_view buildingId) const {
    for (const auto& b : buildingControllers)
        if (BuildingController* c = b.get(); c && c->buildingId == buildingId) return c;
    return nullptr;
}

void BuildingsManager::Awake() {
    Instance = this;
    using Inspection::BuildingLookup;
    // The hooks capture nothing and read Instance at call time, so they follow whichever manager
    // is current and give an empty parameter or null without one.
    BuildingLookup::inspectionParameter = [](const std::string& id) -> Modes::ModeParameter {
        BuildingController* b = Instance ? Instance->GetBuildingControllerById(id) : nullptr;
        if (!b) return {};
        return engine::Ref<BuildingController>(b);
    };
    BuildingLookup::findInspectable = [](const std::string& id) -> Inspection::IInspectable* {
        return Instance ? Instance->GetBuildingControllerById(id) : nullptr;
    };
}

void BuildingsManager::OnDestroy() {
    // An older manager destroyed after a newer one woke must leave the newer one's hooks in place.
    if (Instance != this) return;
    Instance = nullptr;
    Inspection::BuildingLookup::inspectionParameter = nullptr;
    Inspection::BuildingLookup::findInspectable = nullptr;
}

}  // namespace Velmara3D::Functions::Building
