// SPDX-License-Identifier: MIT
#pragma once
// Picks the flight screen's active zoom mark: the first mark in list order
// (highest base level first) whose base level the current zoom has reached.
// Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/drone/ui/ZoomLevelButton.h"

namespace Tolvik::VavodIdudazore {

class DroneAdvancedController;

class ZoomController : public engine::Component {
  public:
    std::vector<engine::Ref<ZoomLevelButton>> zoomLevelButtons;
    engine::Ref<DroneAdvancedController> drone;

    void Update() override;
};

}  // namespace Tolvik::VavodIdudazore
