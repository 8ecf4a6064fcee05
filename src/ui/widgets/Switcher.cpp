// SPDX-License-Identifier: MIT
#include "src/ui/widgets/Switcher.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Velmara3D::UI::Basic {

// Builds a row's switch and drives its look from one flag. A click flips `isOn`; Update compares
// it with `_isOn`, the last reported value, and on a difference has SetValue show it before
// raising onChanged. The button and the Switcher sit on the same object because Start looks for
// the button there.
Switcher* BuildRowSwitcher(engine::Object& row) {
    constexpr float kWidth = kRowSwitcherWidth, kKnob = 24;
    using engine::ui::Place;
    engine::Object* track = engine::ui::CreateUIObject("Switcher", &row);
    Place(track, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {kWidth, kKnob + 6}, {-12, 0});
    auto* background = track->AddComponent<engine::ui::Image>();
    track->AddComponent<engine::ui::Button>();
    engine::Object* knob = engine::ui::CreateUIObject("Handler", track);
    Place(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {kKnob, kKnob});
    // Left out of raycasts, so a pointer over the knob hits the track, which holds the button.
    knob->AddComponent<engine::ui::Image>()->raycastTarget = false;
    auto* switcher = track->AddComponent<Switcher>();
    switcher->background = background;
    switcher->handler = knob;
    // Half the free travel less a 3 px margin: (56 - 24) / 2 - 3 = 13, so the knob's centre rests
    // at -13 or 13.
    switcher->handlerPositionLeft = -(kWidth - kKnob) / 2 + 3;
    switcher->handlerPositionRight = (kWidth - kKnob) / 2 - 3;
    return switcher;
}

void Switcher::Start() {
    if (auto* b = GetComponent<engine::ui::Button>())
        click_ = b->onClick.Subscribe([this] { Toggle(); });
    // `_isOn` is left alone here, so a switch that starts on is also reported by its first Update.
    SetValue(isOn);
}

void Switcher::Update() {
    if (isOn == _isOn) return;
    SetValue(isOn);
    onChanged.Invoke(isOn);
    _isOn = isOn;
}

void Switcher::SetValue(bool ison) {
    engine::TweenManager& tweens = engine::ui::Tweens(runtime());
    // Stops the tweens of an earlier call, which would otherwise go on writing the old target
    // after a quick second flip.
    tweens.Kill(colorTween_);
    tweens.Kill(knobTween_);
    engine::Color color = ison ? onColor : offColor;
    float x = ison ? handlerPositionRight : handlerPositionLeft;
    engine::ui::Image* bg = background.get();
    engine::Object* knob = handler.get();
    engine::ui::RectTransform* knobRt = engine::ui::GetRectTransform(knob);
    if (enableTweenAnimation) {
        engine::TweenOptions real{.clock = engine::TweenClock::Real};
        if (bg) colorTween_ = engine::ui::TweenColor(*bg, color, smoothTime, real);
        if (knobRt) {
            engine::Vector2 to{x, knobRt->anchoredPosition().y};
            knobTween_ = engine::ui::TweenAnchoredPosition(*knob, to, smoothTime, real);
        }
        return;
    }
    if (bg) bg->color = color;
    if (knobRt) knobRt->SetAnchoredPosition({x, knobRt->anchoredPosition().y});
}

}  // namespace Velmara3D::UI::Basic
