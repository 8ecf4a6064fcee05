// SPDX-License-Identifier: MIT
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Keeps a slider's value inside its range, drawing the value as anchors and reading it back from
// pointer positions. Presses beside the handle and drags go to UpdateDrag, which turns the screen
// point into a fraction of the container's length and hands it through SetNormalizedValue to Set.
// Set clamps, stores and redraws before it raises the event, so listeners find the fill and handle
// already moved.
Vector2 LocalPoint(RectTransform& rt, Vector2 screen) {
    Vector3 p = rt.InverseTransformPoint({screen.x, screen.y, 0});
    return {p.x, p.y};
}
}  // namespace

int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

Object* Slider::container() const {
    if (Object* h = handleRect.get()) return h->parent();
    if (Object* f = fillRect.get()) return f->parent();
    return nullptr;
}

void Slider::SetRange(float min, float max) {
    if (min == min_ && max == max_) return;
    min_ = min;
    max_ = max;
    Set(value_, true);
    // Set redraws only when the value itself changes, but a new range can move an unchanged value:
    // 5 sits at 0.5 in 0..10 and at 0.25 in 0..20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    if (whole_ == on) return;
    whole_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // The range may run backwards (min above max), while std::clamp needs its bounds in order.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A backwards range works: 7.5 in 10..0 gives -2.5 / -10
    // = 0.25.
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
    float c = Clamp(v);
    // Compares after clamping and rounding, so dragging from 2.1 to 2.3 with whole numbers stays
    // at 2 and raises nothing.
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (auto* fill = GetRectTransform(fillRect.get())) {
        // Only the anchors along the slider's axis change. Reversed at 0.25, the fill spans 0.75
        // to 1.
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        (a == 0 ? lo.x : lo.y) = reversed() ? 1 - n : 0;
        (a == 0 ? hi.x : hi.y) = reversed() ? 1 : n;
        fill->SetAnchors(lo, hi);
    }
    if (auto* handle = GetRectTransform(handleRect.get())) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        float at = reversed() ? 1 - n : n;
        (a == 0 ? lo.x : lo.y) = at;
        (a == 0 ? hi.x : hi.y) = at;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& d) {
    if (d.button != PointerButton::Left || !IsInteractable()) return;
    Selectable::OnPointerDown(d);
    grabOffset_ = {};
    auto* handle = GetRectTransform(handleRect.get());
    if (handle && handle->ContainsWorldPoint(d.position)) {
        // UpdateDrag subtracts this offset, so the handle's centre picks the value rather than the
        // pointer.
        grabOffset_ = LocalPoint(*handle, d.position) - handle->rect().center();
    } else {
        UpdateDrag(d.position);
    }
}

void Slider::OnDrag(PointerEventData& d) {
    if (d.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(d.position);
}

void Slider::UpdateDrag(Vector2 screen) {
    auto* box = GetRectTransform(container());
    if (!box) return;
    Rect r = box->rect();
    float length = axis() == 0 ? r.width : r.height;
    if (length <= 0) return;
    Vector2 local = LocalPoint(*box, screen) - grabOffset_;
    // Subtracting the rectangle's own edge makes the fraction independent of the pivot: x -100,
    // width 200 and a local 50 give 0.75.
    float t = axis() == 0 ? (local.x - r.x) / length : (local.y - r.y) / length;
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

}  // namespace engine::ui
