// SPDX-License-Identifier: MIT
#pragma once
// A self-centring slider of the drone's on-screen controls (the gimbal's
// pitch rate): `value` follows the slider every frame, and letting go of the
// slider or disabling this component puts it back to 0. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Slider.h"

namespace Tolvik::VavodIdudazore {

class SliderYoke : public engine::Component, public engine::ui::IPointerUpHandler {
  public:
    float value = 0;
    engine::Ref<engine::ui::Slider> slider;

    void OnHandUp();
    void Update() override;
    void OnDisable() override { OnHandUp(); }
    void OnPointerUp(engine::ui::PointerEventData&) override { OnHandUp(); }
};

}  // namespace Tolvik::VavodIdudazore
