// SPDX-License-Identifier: MIT
#include "src/world/minimap/MiniMapElement.h"

#include "engine/core/Object.h"

namespace Velmara3D::World {

void MiniMapElement::Start() {
    if (MiniMapObject) return;
    auto* o = object().GetComponent<World::MiniMapObject>();
    if (!o) o = object().GetComponentInChildren<World::MiniMapObject>(true);
    MiniMapObject = engine::Ref<World::MiniMapObject>(o);
}

}  // namespace Velmara3D::World
