// SPDX-License-Identifier: MIT
#include "src/ui/widgets/UIBasicPressAnimation.h"

#include "engine/core/Object.h"
#include "engine/ui/UiTweens.h"

namespace Velmara3D::UI::Basic {

// Turns pointer events into scale tweens. The handlers record hover and press, choose a multiple
// of `originalScale` as the target and pass it to ScaleTo, which stops the running tween before
// starting the next so that two never pull at the scale together.
void UIBasicPressAnimation::ScaleTo(float s) {
    if (!enableTweenAnimation) return;
    engine::ui::Tweens(runtime()).Kill(tween_);
    tween_ = engine::ui::TweenScale(object(), {s, s, s}, duration,
                                    engine::TweenOptions{.clock = engine::TweenClock::Real});
}

void UIBasicPressAnimation::OnPointerEnter(engine::ui::PointerEventData&) {
    _mouseIn = true;
    ScaleTo(originalScale * highlightedSize);
}

void UIBasicPressAnimation::OnPointerExit(engine::ui::PointerEventData&) {
    _mouseIn = false;
    // Leaving during a press keeps the current target; the release then restores the original
    // size, as OnPointerUp finds `_mouseIn` false.
    if (!_mouseDown) ScaleTo(originalScale);
}

void UIBasicPressAnimation::OnPointerDown(engine::ui::PointerEventData&) {
    _mouseDown = true;
    ScaleTo(originalScale * pressedSize);
}

void UIBasicPressAnimation::OnPointerUp(engine::ui::PointerEventData&) {
    _mouseDown = false;
    ScaleTo(_mouseIn ? originalScale * highlightedSize : originalScale);
}

}  // namespace Velmara3D::UI::Basic
