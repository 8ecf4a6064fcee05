// SPDX-License-Identifier: MIT
#include "src/world/environment/FlareController.h"

#include "engine/core/Object.h"

namespace Velmara3D::World::Environment {

// Derives the flare's state afresh each frame, overriding any other switch; without a flare object
// or sky it changes nothing.
void FlareController::Update() {
    auto* flare = flareObject.get();
    if (!flare || !environmentManager) return;
    const auto& clock = environmentManager->Clock();
    flare->SetActive(clock.SolarTime() > clock.DayNightSwitch() && weatherAllowFlare);
}

}  // namespace Velmara3D::World::Environment
