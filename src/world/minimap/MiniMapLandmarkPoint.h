// SPDX-License-Identifier: MIT
#pragma once
// A clickable point of the map with a label (a building's name, a scenery
// spot): its picture, and a label whose font grows with the map's zoom
// between two sizes. A click raises onClick. Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/world/minimap/MiniMapElement.h"

namespace Velmara3D::World {

class MiniMapLandmarkPoint : public engine::Component {
  public:
    engine::Ref<World::MiniMapObject> _miniMapObject;
    engine::Event<> onClick;
    std::string pointSprite;
    engine::Ref<engine::ui::Image> pointImage;
    bool zoomText = true;
    engine::Ref<engine::ui::Text> label;
    float labelMaxFontSize = 20;
    float labelMinFontSize = 12;
    float fontSizeMultiplier = 3;  // font size per map pixel per metre

    void OnClick() { onClick.Invoke(); }
    void Update() override;
};

}  // namespace Velmara3D::World
