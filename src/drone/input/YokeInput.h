// SPDX-License-Identifier: MIT
#pragma once
// Feeds the on-screen sticks to the drone: every frame the left stick gives
// rudder (x) and throttle (y), the right stick roll (x) and pitch (y), and
// the slider the gimbal's rate. The mode button cycles Normal, Sport, Cine
// (all with GPS) and attitude flying, shown as "N", "S", "C", "At".
// Writes compete with the flight controller's own reading of the input axes
// in the same frame; the later one wins. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "src/drone/input/SimuYoke.h"
#include "src/drone/input/SliderYoke.h"

namespace Tolvik::VavodIdudazore {

class DroneController;
class DroneAdvancedController;

class YokeInput : public engine::Component {
  public:
    engine::Ref<SimuYoke> yokeL, yokeR;
    engine::Ref<SliderYoke> slider;
    engine::Ref<DroneController> drone;
    engine::Ref<DroneAdvancedController> advancedController;
    int mode = 0;  // 0 to 3
    engine::Ref<engine::ui::Text> modeLabel;

    void SwapMode();
    void Update() override;
};

}  // namespace Tolvik::VavodIdudazore
