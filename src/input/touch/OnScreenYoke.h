// SPDX-License-Identifier: MIT
#pragma once
// A virtual stick on a touch screen. A press shows the base (and, unless the
// stick is Fixed, moves it under the finger); dragging deflects the knob and
// sets `inputValue`, each component in -1..1 with a length of at most 1; the
// release sets it back to (0, 0). Lives on an interface object whose children
// `background` (the base) and `handle` (the knob, a child of the base) are
// interface objects. Main thread only; pointer events arrive in the frame
// loop.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "src/input/touch/AxisOptions.h"
#include "src/input/touch/StickType.h"

class OnScreenYoke : public engine::Component,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IPointerUpHandler {
  public:
    static constexpr float kDefaultMovementRange = 50;
    static constexpr float kDefaultScreenDivisionRatio = 0.5f;

    engine::Ref<engine::Component> m_Character;  // not read
    ::StickType stickType = ::StickType::Fixed;
    AxisOptions axisOptions = AxisOptions::Both;
    // Canvas units from the centre to full deflection. A range of 0 (or less)
    // gives no deflection at all: the stick reads (0, 0).
    float movementRange = kDefaultMovementRange;
    // Deflections shorter than this (0..1) read (0, 0).
    float deadZone = 0;
    // Hides the base while the stick is not touched.
    bool showOnlyWhenPressed = false;
    engine::Ref<engine::Object> background;
    engine::Ref<engine::Object> handle;
    engine::Vector2 inputValue;
    float screenDivisionRatio = kDefaultScreenDivisionRatio;
    bool _isPointerValid = false;               // not read
    engine::Ref<engine::Object> rectTransform;  // this object
    engine::Ref<engine::ui::Canvas> canvas;     // the nearest canvas above

    ::StickType StickType() const { return stickType; }
    void SetStickType(::StickType type) { stickType = type; }
    float MovementRange() const { return movementRange; }
    // Stores the size of `range` (a negative range means the same reach).
    void SetMovementRange(float range);
    float DeadZone() const { return deadZone; }
    // Stores `zone` limited to 0..1.
    void SetDeadZone(float zone);

    // Whether the screen x of `screenPosition` is at most screenDivisionRatio
    // of the screen width (for choosing between two sticks).
    bool IsTouchInLeftHalfScreen(engine::Vector2 screenPosition) const;

    void Awake() override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

  private:
    // The base's anchored position that puts it under `screen`, or (0, 0) when
    // the point cannot be placed in this stick's rectangle.
    engine::Vector2 AnchoredPositionUnder(engine::Vector2 screen) const;
    float CanvasScale() const;
};
