// SPDX-License-Identifier: MIT
#pragma once
// The scene's registry of minimap markers: any component adds a marker (an
// object template for its map element) and gets a small id, provides its
// latest data every frame and removes the id when it goes. The map view
// reads the registry; nothing here uses the network or files, and marker
// data is not kept on the dedicated-server platforms. One per scene;
// `Instance` is the one that woke last. Main thread only.

#include <any>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Velmara3D::World {

struct MapObjectProxy {
    std::string MapObjectTemplate;  // template id of the marker element
    std::any MapObjectData;         // the latest data; empty until provided
};

class MapManager : public engine::Component {
  public:
    static inline MapManager* Instance = nullptr;

    // Transforms at the two corners of the map picture in the world.
    engine::Ref<engine::Object> locatorLeftBottom;
    engine::Ref<engine::Object> locatorRightTop;
    std::map<int, MapObjectProxy> MapObjects;

    // Adds a marker under the smallest non-negative id not in use; returns it.
    int CreateMapObject(std::string templateId);
    // Stores `data` as the marker's latest data; an unregistered id, and any
    // call on a dedicated-server platform, is ignored.
    void ProvideObjectData(int id, std::any data);
    // Removes the id if it is registered (negative ids never are).
    void DestroyMapObject(int id);

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

}  // namespace Velmara3D::World
