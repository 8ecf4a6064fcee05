// SPDX-License-Identifier: MIT
#include "src/drone/input/SimuYoke.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Tolvik::VavodIdudazore {
namespace {

// Reads the knob's offset once per frame as two stick values and writes the deadened result back
// to the knob.
float Deaden(float value, float deadZone) {
    // NaN fails every comparison, so without this test it would pass the dead zone and reach the
    // flight code.
    if (!std::isfinite(value)) return 0;
    return std::fabs(value) < deadZone ? 0 : value;
}

}  // namespace

void SimuYoke::OnHandUp() {
    inControl = false;
    if (auto* knob = engine::ui::GetRectTransform(handler.get())) knob->SetAnchoredPosition({0, 0});
}

void SimuYoke::Centre() {
    if (auto* knob = engine::ui::GetRectTransform(handler.get())) knob->SetAnchoredPosition({0, 0});
    valueX = 0;
    valueY = 0;
}

void SimuYoke::Update() {
    auto* knob = engine::ui::GetRectTransform(handler.get());
    // Without a knob or a travel there is nothing to read.
    if (!knob || !(range > 0)) {
        valueX = 0;
        valueY = 0;
        return;
    }
    const engine::Vector2 at = knob->anchoredPosition();
    valueX = Deaden(at.x / range, deadZone);
    valueY = Deaden(at.y / range, deadZone);
    // With range 100 and dead zone 0.02, an offset of 1 reads 0.01, becomes 0 and moves the knob
    // to 0.
    knob->SetAnchoredPosition({range * valueX, range * valueY});
}

void SimuYoke::OnDisable() { Centre(); }

}  // namespace Tolvik::VavodIdudazore
