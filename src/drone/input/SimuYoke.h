// SPDX-License-Identifier: MIT
#pragma once
// One two-axis stick of the drone's on-screen controls. The knob (`handler`,
// a child interface object moved by its YokeHandler) is read every frame:
// its anchored position divided by `range` gives the two values, each one
// below `deadZone` in magnitude reads 0 and the knob is put back onto the
// axis, so a stick near its centre sits exactly on it. A touch on the stick
// sets `inControl`; the release clears it and returns the knob to the
// centre. Disabling the stick centres it and zeroes both values. Main thread
// only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace Tolvik::VavodIdudazore {

class SimuYoke : public engine::Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler {
  public:
    static constexpr float kDefaultDeadZone = 0.02f;
    static constexpr float kDefaultRange = 100;  // pixels

    float valueX = 0;
    float valueY = 0;
    float deadZone = kDefaultDeadZone;
    engine::Ref<engine::Object> handler;  // the knob
    float range = kDefaultRange;          // knob travel from the centre, pixels
    bool inControl = false;

    void OnHandDown() { inControl = true; }
    void OnHandUp();

    void Update() override;
    void OnDisable() override;
    void OnPointerDown(engine::ui::PointerEventData&) override { OnHandDown(); }
    void OnPointerUp(engine::ui::PointerEventData&) override { OnHandUp(); }

  private:
    void Centre();
};

}  // namespace Tolvik::VavodIdudazore
