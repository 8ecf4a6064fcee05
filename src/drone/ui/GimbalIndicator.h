// SPDX-License-Identifier: MIT
#pragma once
// The flight screen's gimbal gauge: the marker climbs its bar from the
// gimbal's lowest pitch (bottom) to its highest (top), and the label shows
// the pitch in whole degrees. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Tolvik::VavodIdudazore {

class DroneController;

class GimbalIndicator : public engine::Component {
  public:
    engine::Ref<engine::Object> display;
    engine::Ref<DroneController> targetDrone;
    engine::Ref<engine::Object> indicator;
    engine::Ref<engine::Object> parent;  // the bar the marker moves along
    engine::Ref<engine::ui::Text> label;

    void Update() override;
};

}  // namespace Tolvik::VavodIdudazore
