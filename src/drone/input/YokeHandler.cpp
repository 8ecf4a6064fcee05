// SPDX-License-Identifier: MIT
#include "src/drone/input/YokeHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace Tolvik::VavodIdudazore {

// Puts the knob under the pointer, then limits and snaps its offset, which the stick later reads
// as its values.
void YokeHandler::OnDrag(engine::ui::PointerEventData& data) {
    auto* knob = engine::ui::GetRectTransform(gameObject());
    SimuYoke* stick = simuYoke.get();
    if (!knob || !stick) return;
    // std::clamp needs its lower bound at or below the upper one, which a negative range would
    // reverse.
    const float range = std::fabs(stick->range);
    knob->SetPosition({data.position.x, data.position.y, knob->position().z});
    engine::Vector2 at = knob->anchoredPosition();
    at.x = std::isfinite(at.x) ? std::clamp(at.x, -range, range) : 0;
    at.y = std::isfinite(at.y) ? std::clamp(at.y, -range, range) : 0;
    // With magnetX 10, an offset of 6 snaps to 0 while 12 stays 12.
    if (std::fabs(at.x) < magnetX) at.x = 0;
    if (std::fabs(at.y) < magnetY) at.y = 0;
    knob->SetAnchoredPosition(at);
}

void YokeHandler::OnEndDrag(engine::ui::PointerEventData&) {
    if (auto* knob = engine::ui::GetRectTransform(gameObject())) knob->SetAnchoredPosition(_startPosition);
}

}  // namespace Tolvik::VavodIdudazore
