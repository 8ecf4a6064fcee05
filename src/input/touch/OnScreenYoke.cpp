// SPDX-License-Identifier: MIT
#include "src/input/touch/OnScreenYoke.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"

namespace {

// Measures a finger's offset from the stick's base and turns it into a vector. A press places the
// base first, then takes the same path as a drag; a release clears the value and recentres the
// knob. Finger positions are in screen units and anchored positions in canvas units, so
// CanvasScale converts the range before the two are compared.
engine::Vector2 AxisMask(AxisOptions options) {
    switch (options) {
        case AxisOptions::Horizontal:
            return {1, 0};
        case AxisOptions::Vertical:
            return {0, 1};
        case AxisOptions::Both:
            break;
    }
    return {1, 1};
}

void SetAnchored(engine::Object* o, engine::Vector2 position) {
    if (auto* rect = engine::ui::GetRectTransform(o)) rect->SetAnchoredPosition(position);
}

}  // namespace

void OnScreenYoke::SetMovementRange(float range) { movementRange = std::fabs(range); }

void OnScreenYoke::SetDeadZone(float zone) { deadZone = engine::Mathf::Clamp01(zone); }

bool OnScreenYoke::IsTouchInLeftHalfScreen(engine::Vector2 screenPosition) const {
    return screenPosition.x <= screenDivisionRatio * static_cast<float>(engine::Screen::width);
}

void OnScreenYoke::Awake() {
    rectTransform = gameObject();
    canvas = engine::ui::FindCanvas(gameObject());
    if (showOnlyWhenPressed && background) background->SetActive(false);
}

float OnScreenYoke::CanvasScale() const {
    const engine::ui::Canvas* c = canvas.get();
    return c && c->scaleFactor() > 0 ? c->scaleFactor() : 1.0f;
}

engine::Vector2 OnScreenYoke::AnchoredPositionUnder(engine::Vector2 screen) const {
    auto* own = engine::ui::GetRectTransform(gameObject());
    auto* base = engine::ui::GetRectTransform(background.get());
    if (!own || !base) return {};
    const engine::Vector3 local = own->InverseTransformPoint({screen.x, screen.y, 0});
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return {};
    // The local point counts from this object's pivot, an anchored position from the base's
    // anchor, so both are taken from the lower left corner. With size (400, 300), a centred pivot
    // and local (-100, -50), the corner offset is (100, 100); a base anchored at (0, 0) gets just
    // that.
    const engine::Vector2 size = own->rect().size();
    return engine::Vector2{local.x, local.y} + engine::Vector2::Scale(own->pivot(), size) -
           engine::Vector2::Scale(base->anchorMax(), size);
}

void OnScreenYoke::OnPointerDown(engine::ui::PointerEventData& data) {
    if (background) background->SetActive(true);
    if (stickType != ::StickType::Fixed)
        SetAnchored(background.get(), AnchoredPositionUnder(data.position));
    // Runs after the base has moved, since OnDrag measures from its current position. A Fixed
    // stick can deflect on the press itself.
    OnDrag(data);
}

void OnScreenYoke::OnDrag(engine::ui::PointerEventData& data) {
    engine::Object* base = background.get();
    const float reach = movementRange * CanvasScale();
    if (!base || !(reach > 0) || !std::isfinite(reach)) {
        // Without a base or a reach there is no deflection to measure.
        inputValue = {};
        SetAnchored(handle.get(), {});
        return;
    }
    const engine::Vector3 center3 = base->transform().position();
    const engine::Vector2 center{center3.x, center3.y};
    // With range 60 and scale 2 the reach is 120, so a finger 60 to the right gives 0.5. The mask
    // comes before the length, so travel along a locked axis counts neither for the dead zone nor
    // for the limit.
    const engine::Vector2 raw =
        engine::Vector2::Scale((data.position - center) / reach, AxisMask(axisOptions));
    const float len = raw.Magnitude();
    if (len < deadZone)
        inputValue = {};
    else if (len > 1)
        inputValue = raw / len;
    else
        inputValue = raw;
    if (len > 1 && stickType == ::StickType::Dynamic) {
        // The base moves by the overshoot only: length 1.5 at range 60 shifts it 30 units, which
        // puts the finger back on the rim.
        if (auto* rect = engine::ui::GetRectTransform(base))
            rect->SetAnchoredPosition(rect->anchoredPosition() +
                                      raw / len * (len - 1) * movementRange);
    }
    SetAnchored(handle.get(), inputValue * movementRange);
}

void OnScreenYoke::OnPointerUp(engine::ui::PointerEventData&) {
    inputValue = {};
    SetAnchored(handle.get(), {});
    if (showOnlyWhenPressed && background) background->SetActive(false);
}
