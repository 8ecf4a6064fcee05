// SPDX-License-Identifier: MIT
#include "src/world/minimap/MiniMapScale.h"

#include <cstdio>

#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"
#include "src/world/minimap/MiniMap.h"

namespace Velmara3D::World {

// Chooses a round length for the scale bar and draws the line and text to match. Update stores the
// chosen index, and text and line both use that one length, so they always agree. With levels 500,
// 200 and 100, a limit of 200 and 0.5 pixels per metre, 500 would need 250, so 200 is taken and
// drawn 100 long.
int MiniMapScale::PickScaleLevel(const std::vector<float>& levels, float pixelsPerMetre, float maxLineLength) {
    if (levels.empty()) return -1;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] * pixelsPerMetre <= maxLineLength) return static_cast<int>(i);
    return static_cast<int>(levels.size()) - 1;
}

std::string MiniMapScale::ScaleText(float metres) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", metres);
    return std::string(number) + "m";
}

void MiniMapScale::Update() {
    const MiniMap* map = miniMap.get();
    if (!map) return;
    if (engine::Object* north = northLabel.get()) north->transform().SetRotation(engine::Quaternion::Identity());
    if (engine::Object* holder = directionHolder.get())
        holder->transform().SetLocalRotation(engine::Quaternion::Euler({0, 0, map->mapViewDirection + directionOffset}));
    currentScaleLevel = PickScaleLevel(scaleLevels, map->PixelPerMeter(), maxLineLength);
    // An empty list gives -1, which must not reach the index below; the old text and line then
    // stay.
    if (currentScaleLevel < 0) return;
    const float metres = scaleLevels[static_cast<size_t>(currentScaleLevel)];
    if (engine::ui::Text* text = scaleText.get()) {
        std::string shown = ScaleText(metres);
        if (text->text() != shown) text->SetText(shown);
    }
    if (auto* line = engine::ui::GetRectTransform(scaleLine.get()))
        line->SetSizeWithCurrentAnchors(true, metres * map->PixelPerMeter());
}

}  // namespace Velmara3D::World
