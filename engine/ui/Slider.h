// SPDX-License-Identifier: MIT
#pragma once
// A value between minValue and maxValue picked by pressing or dragging along
// the handle's container (the parent of `handleRect`, else of `fillRect`).
// The fill rectangle's anchors span from the start to the value and the
// handle's anchors sit at the value. Pressing on the handle keeps the grab
// offset; pressing beside it jumps there. onValueChanged carries the new
// value whenever it changes (by the user or SetValue).

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
  public:
    Ref<Object> fillRect;
    Ref<Object> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    void SetRange(float min, float max);
    void SetWholeNumbers(bool on);
    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * n); }

    void OnEnable() override;
    void Start() override { UpdateVisuals(); }
    void OnPointerDown(PointerEventData& d) override;
    void OnDrag(PointerEventData& d) override;

  private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(Vector2 screen);
    Object* container() const;
    int axis() const;
    bool reversed() const;

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    Vector2 grabOffset_{};
};

}  // namespace engine::ui
