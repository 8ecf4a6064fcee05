// SPDX-License-Identifier: MIT
#include "src/world/minimap/markers/ScenerySpot.h"

#include "src/world/minimap/MapManager.h"

namespace Velmara3D::World {

// Ties a registry marker to the spot's lifetime: Start keeps the id, Update feeds the marker under
// it and OnDestroy gives it back.
void ScenerySpot::Start() {
    if (MapManager* map = MapManager::Instance) _mapInstanceId = map->CreateMapObject(scenerySpotTemplate);
}

void ScenerySpot::Update() {
    if (MapManager* map = MapManager::Instance) map->ProvideObjectData(_mapInstanceId, this);
}

void ScenerySpot::OnDestroy() {
    if (_mapInstanceId < 0) return;
    if (MapManager* map = MapManager::Instance) map->DestroyMapObject(_mapInstanceId);
    // Clearing the id makes a repeated call do nothing.
    _mapInstanceId = -1;
}

}  // namespace Velmara3D::World
