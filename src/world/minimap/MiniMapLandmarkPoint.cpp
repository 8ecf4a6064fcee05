// SPDX-License-Identifier: MIT
#include "src/world/minimap/MiniMapLandmarkPoint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "src/world/minimap/MiniMap.h"

namespace Velmara3D::World {

// Copies the wanted picture to the image when it differs, then sizes the label from the map's
// scale, taking the map from the placement record or else from the parents.
void MiniMapLandmarkPoint::Update() {
    if (auto* image = pointImage.get())
        if (image->sprite != pointSprite) image->sprite = pointSprite;
    if (!zoomText) return;
    const World::MiniMapObject* placed = _miniMapObject.get();
    const MiniMap* map = placed ? placed->miniMapParent.get() : nullptr;
    if (!map) map = object().GetComponentInParent<MiniMap>(true);
    engine::ui::Text* text = label.get();
    if (!map || !text) return;
    // With the default fields, 5 pixels per metre gives 15, while 2 gives 6, raised to 12, and 10
    // gives 30, cut to 20.
    const float size = std::clamp(fontSizeMultiplier * map->PixelPerMeter(), labelMinFontSize, labelMaxFontSize);
    text->fontSize = std::round(size);
}

}  // namespace Velmara3D::World
