// SPDX-License-Identifier: MIT
#pragma once
// The flight screen's rotor readouts: each rotor's applied power as a
// percentage with one decimal and on a slider. Main thread only.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Tolvik::VavodIdudazore {

class DroneController;

class RotorMonitor : public engine::Component {
  public:
    engine::Ref<DroneController> controller;
    std::array<engine::Ref<engine::ui::Slider>, 4> s;  // s0 to s3
    std::array<engine::Ref<engine::ui::Text>, 4> t;    // t0 to t3

    void Update() override;
};

}  // namespace Tolvik::VavodIdudazore
