// SPDX-License-Identifier: MIT
#pragma once
// A scenery spot's minimap marker: a picture by the spot's type and the
// name of its focal point, shown (fading in) once the map is zoomed in past
// the spot's minimum zoom level and hidden, and not clickable, below it. Fed
// its ScenerySpot (as a ScenerySpot*) by the map every frame; other data
// changes nothing. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "src/world/minimap/MiniMapElement.h"
#include "src/world/minimap/MiniMapLandmarkPoint.h"

namespace Velmara3D::World {

class MiniMapScenerySpot : public MiniMapElement {
  public:
    engine::Ref<MiniMap> _miniMap;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<MiniMapLandmarkPoint> landmarkPoint;
    std::vector<std::string> spotSprites;  // picture ids by spot type
    bool visible = false;
    engine::Ref<engine::Object> layoutRoot;
    float _velocity = 0;

    void Start() override;
    void OnSetStatus(const std::any& data) override;
    void Update() override;
};

}  // namespace Velmara3D::World
