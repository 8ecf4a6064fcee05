// SPDX-License-Identifier: MIT
#pragma once
// An on/off switch: a knob that slides between two x positions over a background that
// changes colour. `isOn` is the value, written by code and by Toggle (bound to an
// engine::ui::Button on the same object at start). Once per frame a value that differs from
// the one shown last is shown and reported through onChanged, so a change is reported one
// frame later, once, and a change undone within the frame is not reported at all. Showing
// tweens colour and knob over `smoothTime` seconds of real time when `enableTweenAnimation`
// is set, else it sets them at once. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"

namespace Velmara3D::UI::Basic {

class Switcher : public engine::Component {
  public:
    // The knob's object (its anchored x moves).
    engine::Ref<engine::Object> handler;
    engine::Ref<engine::ui::Image> background;
    float handlerPositionLeft = 0;
    float handlerPositionRight = 0;
    engine::Color offColor = engine::Color::Gray();
    engine::Color onColor = engine::Color::Green();
    bool enableTweenAnimation = true;
    float smoothTime = 0.2f;
    bool isOn = false;
    bool _isOn = false;
    engine::Event<bool> onChanged;

    // Flips isOn.
    void Toggle() { isOn = !isOn; }
    // Shows a value (colour and knob) without changing isOn or reporting.
    void SetValue(bool ison);

    void Start() override;
    void Update() override;

  private:
    engine::Subscription click_;
    engine::TweenHandle colorTween_, knobTween_;
};

// The settings windows' switch, built at the right end of `row`: a 56 x 30
// track (a button, so a click toggles) named "Switcher" with a 24 px knob
// named "Handler".
inline constexpr float kRowSwitcherWidth = 56;
Switcher* BuildRowSwitcher(engine::Object& row);

}  // namespace Velmara3D::UI::Basic
