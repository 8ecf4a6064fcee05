// SPDX-License-Identifier: MIT
#include "src/world/minimap/MapManager.h"

#include "engine/core/Application.h"

namespace Velmara3D::World {

// Hands out marker slots by lowest free id, so an id given up through DestroyMapObject is used
// again: with 0 and 2 taken, the next marker gets 1. Data starts empty and is replaced by
// ProvideObjectData.
int MapManager::CreateMapObject(std::string templateId) {
    int id = 0;
    while (MapObjects.count(id)) ++id;
    MapObjects[id] = MapObjectProxy{std::move(templateId), {}};
    return id;
}

void MapManager::ProvideObjectData(int id, std::any data) {
    if (engine::Application::isServerPlatform()) return;
    auto it = MapObjects.find(id);
    if (it != MapObjects.end()) it->second.MapObjectData = std::move(data);
}

void MapManager::DestroyMapObject(int id) { MapObjects.erase(id); }

}  // namespace Velmara3D::World
