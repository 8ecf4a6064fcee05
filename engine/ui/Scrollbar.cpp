// SPDX-License-Identifier: MIT
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

int Scrollbar::axis() const {
    return direction == ScrollbarDirection::LeftToRight ||
                   direction == ScrollbarDirection::RightToLeft
               ? 0
               : 1;
}

bool Scrollbar::reversed() const {
    // Anchors count from the left and bottom, so these two directions mirror the value wherever it
    // meets a position.
    return direction == ScrollbarDirection::RightToLeft ||
           direction == ScrollbarDirection::TopToBottom;
}

void Scrollbar::Set(float v, bool notify) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Five steps allow multiples of 0.25: 0.6 * 4 = 2.4 rounds to 2 and gives 0.5. With 0 or 1
    // steps the value stays continuous, which also avoids dividing by zero.
    if (steps_ > 1) v = std::round(v * (steps_ - 1)) / (steps_ - 1);
    if (v == value_) return;
    value_ = v;
    // The handle moves before listeners run, so they see it in its new place.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
    s = std::clamp(s, 0.0f, 1.0f);
    if (s == size_) return;
    size_ = s;
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n) {
    if (n == steps_) return;
    steps_ = std::max(0, n);
    // Snaps the present value to the new steps, and notifies if that changes it.
    Set(value_, true);
}

void Scrollbar::UpdateVisuals() {
    auto* handle = GetRectTransform(handleRect.get());
    if (!handle) return;
    float v = reversed() ? 1 - value_ : value_;
    // The handle's start travels over the space it leaves free: value 0.5 and size 0.2 give
    // anchors 0.4 to 0.6. The other axis keeps its anchors.
    float start = v * (1 - size_);
    Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
    (axis() == 0 ? lo.x : lo.y) = start;
    (axis() == 0 ? hi.x : hi.y) = start + size_;
    handle->SetAnchors(lo, hi);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

// Where the pointer is along the container, 0..1 from its start edge.
float Scrollbar::PointerFraction(Vector2 screen) const {
    Object* h = handleRect.get();
    auto* box = GetRectTransform(h ? h->parent() : nullptr);
    if (!box) return 0;
    Vector3 p = box->InverseTransformPoint({screen.x, screen.y, 0});
    Rect r = box->rect();
    float length = axis() == 0 ? r.width : r.height;
    if (length <= 0) return 0;
    // Not clamped: a pointer beyond the container gives less than 0 or more than 1, and `Set`
    // limits the resulting value.
    return axis() == 0 ? (p.x - r.x) / length : (p.y - r.y) / length;
}

void Scrollbar::OnPointerDown(PointerEventData& d) {
    if (d.button != PointerButton::Left || !IsInteractable()) return;
    Selectable::OnPointerDown(d);
    auto* handle = GetRectTransform(handleRect.get());
    draggingHandle_ = handle && handle->ContainsWorldPoint(d.position);
    if (draggingHandle_) {
        float v = reversed() ? 1 - value_ : value_;
        // Remembers how far from the handle's centre it was grabbed, so it does not jump when
        // dragged. A handle centred at 0.5 and pressed at 0.55 gives 0.05.
        grabOffset_ = PointerFraction(d.position) - (v * (1 - size_) + size_ / 2);
        return;
    }
    // A press beside the handle pages toward the pointer.
    float f = PointerFraction(d.position);
    float handleStart = (reversed() ? 1 - value_ : value_) * (1 - size_);
    // The press missed the handle, so comparing with its start is enough to tell the side. Value
    // 0.5 and size 0.2 pressed at 0.9 page to 0.7; a reversed bar pages the other way.
    bool towardEnd = f > handleStart;
    if (reversed()) towardEnd = !towardEnd;
    SetValue(value_ + (towardEnd ? size_ : -size_));
}

void Scrollbar::OnBeginDrag(PointerEventData& d) {
    // A drag that began beside the handle centres it on the pointer.
    if (!draggingHandle_) grabOffset_ = 0;
    draggingHandle_ = true;
}

void Scrollbar::OnDrag(PointerEventData& d) {
    if (d.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    // A handle that fills the bar has nowhere to go, and the division below would be by zero.
    if (size_ >= 1) return;
    float center = PointerFraction(d.position) - grabOffset_;
    // Inverts the placement in UpdateVisuals: centre 0.6 and size 0.2 give 0.5 / 0.8 = 0.625.
    float v = (center - size_ / 2) / (1 - size_);
    SetValue(reversed() ? 1 - v : v);
}

}  // namespace engine::ui
