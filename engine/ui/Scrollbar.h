// SPDX-License-Identifier: MIT
#pragma once
// A bar whose handle covers `size` (0..1) of its container and sits at
// `value` (0..1). Dragging the handle moves the value; pressing beside the
// handle moves it one page (`size`) toward the pointer. With numberOfSteps
// > 1 the value snaps to that many steps. onValueChanged carries the new
// value whenever it changes.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler {
  public:
    Ref<Object> handleRect;
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);
    int numberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int n);

    void OnEnable() override;
    void Start() override { UpdateVisuals(); }
    void OnPointerDown(PointerEventData& d) override;
    void OnBeginDrag(PointerEventData& d) override;
    void OnDrag(PointerEventData& d) override;

  private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    int axis() const;
    bool reversed() const;
    float PointerFraction(Vector2 screen) const;

    float value_ = 0, size_ = 0.2f;
    int steps_ = 0;
    float grabOffset_ = 0;
    bool draggingHandle_ = false;
};

}  // namespace engine::ui
