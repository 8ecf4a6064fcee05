// SPDX-License-Identifier: MIT
#pragma once
// The base of every minimap marker element and the placement record it
// fills: where the marker is in the world and how it is turned on the map.
// The map view (which creates elements per registry id and feeds them their
// data each frame) places the element's rectangle from its MiniMapObject.
// Main thread only.

#include <any>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Velmara3D::World {

class MiniMapObject : public engine::Component {
  public:
    bool syncRotation = true;
    bool syncScale = false;
    engine::Vector2 selfSize{1, 1};  // world metres
    engine::Vector3 realWorldPosition;
    float rotation = 0;  // degrees
};

class MiniMapElement : public engine::Component {
  public:
    engine::Ref<World::MiniMapObject> MiniMapObject;

    // Takes the MiniMapObject on this object, else the first among its children.
    void Start() override;
    // The registry's latest data for this element's id; empty in the base.
    virtual void OnSetStatus(const std::any& data) {}
};

}  // namespace Velmara3D::World
