// SPDX-License-Identifier: MIT
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/SmoothDamp.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui {
namespace {
// Overshoots and moves up to this size count as none, so float rounding does not trigger
// corrections.
constexpr float kBoundsSlack = 0.001f;

// `At` gives a reference for writing one axis (0 is x, 1 is y); `Get` takes a copy and so also
// works on temporaries.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// A drag past the edge moves the content less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // The result grows with the overshoot but stays below `viewSize`, and keeps its sign. In a
    // view of 100, an overshoot of 100 gives about 35.5 and one of 200 about 52.4.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}
}  // namespace

// Falls back to this object's own rectangle; the result can still be null when that has a plain
// transform, so callers check it.
RectTransform* ScrollRect::viewRect() const {
    if (auto* v = GetRectTransform(viewport.get())) return v;
    return GetRectTransform(gameObject());
}

RectTransform* ScrollRect::contentRect() const { return GetRectTransform(content.get()); }

Rect ScrollRect::ViewBounds() const {
    auto* v = viewRect();
    return v ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    auto* c = contentRect();
    auto* v = viewRect();
    if (!c || !v) return {};
    auto corners = c->GetWorldCorners();
    // Opposite corners are enough for the extent. Min and abs keep the size positive when a
    // mirrored scale swaps them.
    Vector3 lo = v->InverseTransformPoint(corners[0]), hi = v->InverseTransformPoint(corners[2]);
    Rect b{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x),
           std::abs(hi.y - lo.y)};
    // A content smaller than the view is treated as the view's size around its pivot.
    Rect view = ViewBounds();
    Vector2 pivot = c->pivot();
    // After this growth the content is at least as large as the view, which the offset and bar
    // calculations rely on. Content 60 wide in a view of 100 grows by 40: to the right with pivot
    // 0, to the left with pivot 1, by 20 each way with pivot 0.5.
    if (view.width > b.width) {
        b.x -= (view.width - b.width) * pivot.x;
        b.width = view.width;
    }
    if (view.height > b.height) {
        b.y -= (view.height - b.height) * pivot.y;
        b.height = view.height;
    }
    return b;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Rect view = ViewBounds(), cont = ContentBounds();
    float viewMin = Get(view.min(), axis), contMin = Get(cont.min(), axis);
    float hidden = Get(cont.size(), axis) - Get(view.size(), axis);
    // Nothing is hidden, so there is no range to divide by.
    if (hidden <= 0) return viewMin > contMin + kBoundsSlack ? 1.0f : 0.0f;
    // With the view starting at -50, the content at -150 and 200 units hidden, this is 100 / 200 =
    // 0.5. Content dragged past an edge reads below 0 or above 1.
    return (viewMin - contMin) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
    auto* c = contentRect();
    if (!c) return;
    Rect view = ViewBounds(), cont = ContentBounds();
    float hidden = Get(cont.size(), axis) - Get(view.size(), axis);
    // The inverse of NormalizedOnAxis: view start -50, 200 hidden and value 0.25 put the content's
    // start at -100. The value is not clamped here.
    float wantedMin = Get(view.min(), axis) - value * hidden;
    Vector2 p = c->anchoredPosition();
    float moved = wantedMin - Get(cont.min(), axis);
    if (std::abs(moved) <= kBoundsSlack) return;
    At(p, axis) += moved;
    c->SetAnchoredPosition(p);
    // Leftover speed would carry the content away from the position just set.
    At(velocity_, axis) = 0;
    // The bars follow at once, while `onValueChanged` waits until LateUpdate notices the move.
    UpdateBars();
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Rect view = ViewBounds(), cont = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float cmin = Get(cont.min(), axis) + Get(delta, axis),
              cmax = Get(cont.max(), axis) + Get(delta, axis);
        // Negative when the content's start has moved inside the view, leaving a gap. With the
        // view at -50 to 50 and the content at -30 to 270 it is -20, the shift that closes the
        // gap. As the content is no smaller than the view, a gap opens on one side at a time, so
        // the else branch covers the other end.
        float minOffset = Get(view.min(), axis) - cmin;
        float maxOffset = Get(view.max(), axis) - cmax;
        if (minOffset < -kBoundsSlack)
            At(offset, axis) = minOffset;
        else if (maxOffset > kBoundsSlack)
            At(offset, axis) = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    auto* c = contentRect();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    // A disabled axis keeps its present coordinate whatever the caller worked out, so dragging,
    // wheel and spring can all pass a full vector.
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p == now) return;
    c->SetAnchoredPosition(p);
}

void ScrollRect::OnBeginDrag(PointerEventData& d) {
    if (d.button != PointerButton::Left || !isActiveAndEnabled() || !contentRect() || !viewRect())
        return;
    // From the press, not from where the drag threshold was passed, so that the
    // content stays under the pointer.
    Vector3 local = viewRect()->InverseTransformPoint({d.pressPosition.x, d.pressPosition.y, 0});
    // Both starting points stay fixed for the whole drag; OnDrag derives each position from them.
    pointerStart_ = {local.x, local.y};
    contentStart_ = contentRect()->anchoredPosition();
    velocity_ = {};
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& d) {
    if (!dragging_ || d.button != PointerButton::Left || !contentRect() || !viewRect()) return;
    Vector3 local = viewRect()->InverseTransformPoint({d.position.x, d.position.y, 0});
    // Computed from the start rather than added up frame by frame, so the edge resistance applies
    // to the full overshoot once and does not compound.
    Vector2 position = contentStart_ + (Vector2{local.x, local.y} - pointerStart_);
    // The bounds describe the content where it is now, so the offset needs the movement relative
    // to that, not the target itself.
    Vector2 offset = CalculateOffset(position - contentRect()->anchoredPosition());
    position += offset;
    // The offset has already put the content back at the edge; Elastic then lets it out again by
    // the damped amount. Dragged 100 too far right in a view of 100, the offset is -100 and the
    // content ends about 35.5 past the edge.
    if (movementType == MovementType::Elastic) {
        Rect view = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& d) {
    // `velocity_` is kept, so LateUpdate can let the content glide on from the release.
    if (d.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& d) {
    if (!isActiveAndEnabled() || !contentRect()) return;
    Vector2 delta = d.scrollDelta;
    // The wheel turned away from the user shows what is above: content moves down.
    delta.y *= -1;
    // With one axis enabled the stronger wheel component drives it, so a sideways wheel also
    // scrolls a vertical list.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = contentRect()->anchoredPosition() + delta * scrollSensitivity;
    // Elastic may overshoot here, because LateUpdate springs it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - contentRect()->anchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    auto* c = contentRect();
    if (!c) return;
    // Unscaled time keeps the motion independent of the game's time scale.
    float dt = static_cast<float>(runtime().time().unscaledDeltaTime);
    Vector2 offset = CalculateOffset({});
    // While dragging the pointer alone decides the position; spring and glide would fight it.
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{}) && dt > 0) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && Get(offset, axis) != 0) {
                // The spring has its own speed, carried from frame to frame for SmoothDamp. The
                // glide speed is cleared below so that it does not resume once the content is back
                // inside.
                float v = Get(springVelocity_, axis);
                At(position, axis) =
                    SmoothDamp(Get(position, axis), Get(position, axis) + Get(offset, axis), v,
                               elasticity, kNoSpeedLimit, dt);
                if (std::abs(v) < 1) v = 0;
                At(springVelocity_, axis) = v;
                At(velocity_, axis) = 0;
            } else if (inertia) {
                // Raising the rate to `dt` makes the slowdown independent of the frame rate: at
                // 0.135 a speed of 1000 falls to 135 after one second, however many frames that
                // took.
                At(velocity_, axis) *= std::pow(decelerationRate, dt);
                // Exponential decay never reaches zero by itself, so a speed under 1 is cut off
                // and the motion ends.
                if (std::abs(Get(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(position, axis) += Get(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    Vector2 now = c->anchoredPosition();
    if (dragging_ && inertia && hasPrev_ && dt > 0) {
        // Measures the drag speed for the release. Blending smooths out jitter: a 0.02 second
        // frame moves the estimate a fifth of the way. Holding still before letting go feeds in
        // zeros and drains it.
        Vector2 v = (now - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, v, dt * 10);
    }
    // Comparing positions catches moves from every source, not only those made here. The first
    // pass sets the bars but raises no event, as there is no earlier position to compare with.
    if (!hasPrev_ || now != prevPosition_) {
        UpdateBars();
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
    }
    prevPosition_ = now;
    hasPrev_ = true;
}

void ScrollRect::UpdateBars() {
    Rect view = ViewBounds(), cont = ContentBounds();
    if (Scrollbar* h = hBar_.get()) {
        // The handle shows the visible share: a view of 100 over content of 400 gives 0.25. Empty
        // content gives a full bar.
        h->SetSize(cont.width > 0 ? std::clamp(view.width / cont.width, 0.0f, 1.0f) : 1);
        // The bar clamps its value to 0..1, so notifying would call back into this object and pull
        // elastically overshot content to the edge.
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = vBar_.get()) {
        v->SetSize(cont.height > 0 ? std::clamp(view.height / cont.height, 0.0f, 1.0f) : 1);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    hBar_ = bar;
    // The callback captures `this`, so the subscription is held as a member. A null bar leaves it
    // empty.
    hSub_ =
        bar ? bar->onValueChanged.Subscribe([this](float v) { SetHorizontalNormalizedPosition(v); })
            : Subscription{};
    UpdateBars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    vBar_ = bar;
    // Normalized 0 is the bottom edge, which matches a bar whose direction is BottomToTop.
    vSub_ =
        bar ? bar->onValueChanged.Subscribe([this](float v) { SetVerticalNormalizedPosition(v); })
            : Subscription{};
    UpdateBars();
}

}  // namespace engine::ui
