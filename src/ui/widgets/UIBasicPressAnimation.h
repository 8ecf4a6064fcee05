// SPDX-License-Identifier: MIT
#pragma once
// Makes any element react to the pointer by scale: larger while hovered, smaller while
// pressed, back to `originalScale` when the pointer leaves or a press ends outside. Each
// change tweens over `duration` seconds of real time when `enableTweenAnimation` is set; the
// hover and press flags are kept either way.

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Velmara3D::UI::Basic {

class UIBasicPressAnimation : public engine::Component,
                              public engine::ui::IPointerEnterHandler,
                              public engine::ui::IPointerExitHandler,
                              public engine::ui::IPointerDownHandler,
                              public engine::ui::IPointerUpHandler {
  public:
    engine::ui::RectTransform* _rectTransform = nullptr;
    bool enableTweenAnimation = true;
    float originalScale = 1;
    float duration = 0.1f;
    float pressedSize = 0.95f;
    float highlightedSize = 1.05f;
    bool _mouseIn = false;
    bool _mouseDown = false;

    void Awake() override { _rectTransform = engine::ui::GetRectTransform(gameObject()); }
    void OnPointerEnter(engine::ui::PointerEventData& d) override;
    void OnPointerExit(engine::ui::PointerEventData& d) override;
    void OnPointerDown(engine::ui::PointerEventData& d) override;
    void OnPointerUp(engine::ui::PointerEventData& d) override;

  private:
    void ScaleTo(float s);
    engine::TweenHandle tween_;
};

}  // namespace Velmara3D::UI::Basic
