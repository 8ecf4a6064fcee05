// SPDX-License-Identifier: MIT
#include "src/world/buildings/BuildingsManager.h"

namespace Velmara3D::Functions::Building {

BuildingController* BuildingsManager::GetBuildingControllerById(std::string_view buildingId) const {
    for (const auto& b : buildingControllers)
        if (BuildingController* c = b.get(); c && c->buildingId == buildingId) return c;
    return nullptr;
}

}  // namespace Velmara3D::Functions::Building
