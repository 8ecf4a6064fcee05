// SPDX-License-Identifier: MIT
#pragma once
// The flight screen's battery ring: three filled rings (green over yellow
// over red) and the percentage and remaining-time texts, coloured by the
// band `percentage` (0 to 1, written by DroneAppUI) is in: at or above
// `yellowline` all rings show, from `redline` up to it the green one hides,
// below `redline` only the red ring shows and the time turns red too.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tolvik::VavodIdudazore {

class BatteryDisplay : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> batteryPercentage;
    engine::Ref<engine::ui::Text> timeEstimation;
    engine::Color green{0.2f, 0.85f, 0.3f, 1};
    engine::Color yellow{1, 0.8f, 0.1f, 1};
    engine::Color red{1, 0.15f, 0.1f, 1};
    float yellowline = 0.3f;  // fractions of a full battery
    float redline = 0.15f;
    engine::Ref<engine::ui::Image> greenRing;
    engine::Ref<engine::ui::Image> yellowRing;
    engine::Ref<engine::ui::Image> redRing;
    float percentage = 1;

    void Update() override;
};

}  // namespace Tolvik::VavodIdudazore
