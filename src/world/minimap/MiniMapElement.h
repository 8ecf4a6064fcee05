// SPDX-License-Identifier: MIT
#pragma once
// The base of every minimap marker element and the placement record it
// fills: where the marker is in the world and how it is turned on the map.
// The map view (which creates elements per registry id and feeds them their
// data each frame) is the MiniMap above the element; the element's
// MiniMapObject places its rectangle from that map's projection at every
// late update. Main thread only.

#include <any>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Velmara3D::World {

class MiniMap;

class MiniMapObject : public engine::Component {
  public:
    engine::Ref<MiniMap> miniMapParent;  // the MiniMap above, found when first needed
    bool syncRotation = true;
    bool syncScale = false;
    engine::Vector2 selfSize{1, 1};  // world metres
    engine::Vector3 realWorldPosition;
    float rotation = 0;  // degrees

    // Places the rectangle: the map position of realWorldPosition, turned by
    // the map's direction plus `rotation` (syncRotation) and sized
    // selfSize times the map's pixels per metre (syncScale). Without a map
    // above it nothing changes.
    void Place();
    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }
};

class MiniMapElement : public engine::Component {
  public:
    engine::Ref<World::MiniMapObject> MiniMapObject;
    engine::Ref<MiniMap> MiniMapManager;

    // Takes the MiniMap above it, and the MiniMapObject on this object, else
    // the first among its children.
    void Start() override;
    // The registry's latest data for this element's id; empty in the base.
    virtual void OnSetStatus(const std::any& data) {}
};

}  // namespace Velmara3D::World
