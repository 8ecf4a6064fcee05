// SPDX-License-Identifier: MIT
#pragma once
// A scroll view: `content` (a child of `viewport`, by default this object)
// moves inside the viewport by dragging, by the wheel and through the linked
// scroll bars. The normalized position is 0 at the left/bottom edge of the
// content and 1 at its right/top edge; a content no larger than the viewport
// reads 0 (or 1 when it is pushed past the start). Clamped keeps the content
// inside; Elastic lets it go past while dragged and springs back
// (`elasticity` seconds); Unrestricted never corrects. With inertia the
// content keeps its release speed and slows by `decelerationRate` per second.
// Updates its bars and raises onValueChanged (with the normalized position)
// in LateUpdate when the content moved.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    Ref<Object> content;
    Ref<Object> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Pixels per wheel unit.
    float scrollSensitivity = 1;
    Event<Vector2> onValueChanged;

    void SetHorizontalScrollbar(Scrollbar* bar);
    void SetVerticalScrollbar(Scrollbar* bar);

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    float horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    float verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void SetNormalizedPosition(Vector2 p) {
        SetNormalizedOnAxis(0, p.x);
        SetNormalizedOnAxis(1, p.y);
    }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(1, v); }
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    void OnBeginDrag(PointerEventData& d) override;
    void OnDrag(PointerEventData& d) override;
    void OnEndDrag(PointerEventData& d) override;
    void OnScroll(PointerEventData& d) override;
    void LateUpdate() override;

  private:
    RectTransform* viewRect() const;
    RectTransform* contentRect() const;
    // Both in the viewport's local space; the content grown to the view where smaller.
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float value);
    // How far the content must move to stay inside after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 p);
    void UpdateBars();

    Ref<Scrollbar> hBar_, vBar_;
    Subscription hSub_, vSub_;
    bool dragging_ = false;
    Vector2 pointerStart_{}, contentStart_{}, velocity_{}, prevPosition_{};
    bool hasPrev_ = false;
    Vector2 springVelocity_{};
};

}  // namespace engine::ui
