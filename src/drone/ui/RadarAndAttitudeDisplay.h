// SPDX-License-Identifier: MIT
#pragma once
// The flight screen's artificial horizon, compass and home marker: the
// horizon moves with the drone's pitch and turns with its roll, the compass
// letters turn with its heading, and the home marker sits at home's bearing
// relative to the heading, `homeIndicatorMaxRealRadius` metres away mapping
// to `homeIndicatorMaxVirtualRadius` pixels (farther homes stay on the rim).
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Tolvik::VavodIdudazore {

class DroneAppUI;
class DroneController;

class RadarAndAttitudeDisplay : public engine::Component {
  public:
    engine::Ref<DroneAppUI> uiManager;
    engine::Ref<engine::Object> attitudeIndicator;
    float attitudeIndicatorSensitivity = 4;  // pixels per degree
    engine::Ref<engine::Object> homeIndicator;
    float homeIndicatorMaxRealRadius = 20;      // metres
    float homeIndicatorMaxVirtualRadius = 120;  // pixels
    engine::Ref<engine::Object> northIndicatorRotateCenter;
    engine::Ref<engine::Object> southIndicator, westIndicator, eastIndicator;
    float directionIndicatorRadius = 90;  // pixels
    engine::Ref<engine::Object> drone;    // the drone's object
    engine::Ref<DroneController> droneController;

    void Start() override;
    void Update() override;
};

}  // namespace Tolvik::VavodIdudazore
