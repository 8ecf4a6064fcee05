// SPDX-License-Identifier: MIT
#include "src/world/focal/DescriptionLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Text.h"
#include "src/world/focal/Description.h"
#include "src/world/focal/DescriptionManager.h"
#include "src/world/focal/LabelUIProjector.h"
#include "src/world/focal/LineDrawer.h"

namespace Velmara3D::Functions::Inspection {

using Style = Description::DescriptionStyle;

DescriptionLine::BaselineHit DescriptionLine::MeetBaseline(engine::Vector2 point, float a, float b) {
    const float x = point.x, y = point.y;
    // Straight up or down from the centre the ray meets the ellipse at its
    // top or bottom; the general formula would divide by zero there.
    if (x == 0) return {{0, y >= 0 ? b : -b}, std::fabs(y) > b};
    float d = b * b * x * x + a * a * y * y;
    if (d == 0) d = std::numeric_limits<float>::denorm_min();
    float px = std::sqrt(a * a * b * b * x * x / d);
    if (x < 0) px = -px;
    const float py = y * px / x;
    return {{px, py}, px / x < 1};
}

void DescriptionLine::Draw() {
    Description* d = description.get();
    LabelUIProjector* projector = d ? d->projector.get() : nullptr;
    DescriptionManager* layer = d ? d->manager.get() : nullptr;
    LineDrawer* drawer = line.get();
    if (!projector || !layer) return;
    const engine::ui::RectTransform* point = engine::ui::GetRectTransform(&projector->object());
    if (!point) return;
    const engine::Vector2 size = layer->ViewportSize();
    a = size.x * layer->viewportRatio / 2;
    b = size.y * layer->viewportRatio / 2;
    i = point->anchoredPosition().x;
    j = point->anchoredPosition().y;
    const float side = i >= 0 ? 1.0f : -1.0f;

    std::vector<engine::Vector2> vertices;
    if (d->descriptionStyle == Style::upperLabel) {
        p = i;
        q = j + d->singleLineLength;
        vertices = {{i, j}, {p, q}};
        PlaceName({p, q}, side, true, 1);
    } else {
        const BaselineHit hit = MeetBaseline({i, j}, a, b);
        p = hit.onEllipse.x;
        q = hit.onEllipse.y;
        outOfBaseline = hit.outOfBaseline;
        if (d->descriptionStyle == Style::foldedLine) {
            const engine::Vector2 end{p + side * layer->horizontalLineLength, q};
            vertices = {{i, j}, {p, q}, end};
            PlaceName(end, side, false, 0);
        } else if (d->descriptionStyle == Style::singleLine) {
            vertices = {{i, j}, {p, q}};
            PlaceName({p, q}, side, false, 0);
        } else {
            PlaceName({i, j}, side, true, 0);
        }
    }
    if (drawer) drawer->SetVertices(std::move(vertices));
}

// Puts the name's rect (the label text's parent) beside `at`: outward along
// x by half its width and the gap, or centred and `upward` times half its
// height and the gap above.
void DescriptionLine::PlaceName(engine::Vector2 at, float side, bool centred, float upward) {
    Description* d = description.get();
    auto* label = d ? d->label.get() : nullptr;
    engine::Object* holder = label ? label->object().parent() : nullptr;
    engine::ui::RectTransform* r = engine::ui::GetRectTransform(holder);
    if (!r) return;
    const float gap = d->manager ? d->manager->labelSpace : 0;
    const engine::Vector2 half = r->sizeDelta() * 0.5f;
    if (auto* text = label->GetComponent<engine::ui::Text>())
        text->alignment = centred ? engine::ui::TextAnchor::MiddleCenter
                                  : (side > 0 ? engine::ui::TextAnchor::MiddleLeft : engine::ui::TextAnchor::MiddleRight);
    engine::Vector2 place = centred ? engine::Vector2{at.x, at.y + upward * (half.y + gap)}
                                    : engine::Vector2{at.x + side * (half.x + gap), at.y};
    // A card near the layer's edge (an open one is wide) stays whole on the screen.
    if (d->manager) {
        const engine::Vector2 room = d->manager->ViewportSize() * 0.5f - half;
        if (room.x > 0) place.x = std::clamp(place.x, -room.x, room.x);
        if (room.y > 0) place.y = std::clamp(place.y, -room.y, room.y);
    }
    r->SetAnchoredPosition(place);
}

}  // namespace Velmara3D::Functions::Inspection
