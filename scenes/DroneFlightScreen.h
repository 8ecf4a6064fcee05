// SPDX-License-Identifier: MIT
#pragma once
// The flight screen of the drone simulation mode, as scene data: the status
// line and speed-mode badge at the top left, the warning pop-up at the top,
// the rotor readouts at the top right, the pitch ladder and guide lines in
// the middle, the zoom marks and gimbal gauge at the right, the speeds,
// height and distance at the bottom with the battery ring at the bottom left
// and the horizon with compass and home marker at the bottom right, the
// prompt above the speeds; and the touch sticks, shown on touch platforms
// only. Main thread.

#include "engine/core/Object.h"
#include "src/drone/DroneFlight.h"
#include "src/input/InputProxy.h"

namespace Tolvik::VavodIdudazore {
class DroneAppUI;
}

namespace Velmara3D::Scenes {

// Sorting order of the flight screen's canvas: above the world's
// interface layers, below the interface hub (tool windows, prompts).
inline constexpr int kFlightScreenSortingOrder = 4;

// Builds the flight screen under `parent` for the drone `parts`, reading the
// restart button through `proxy`; returns its DroneAppUI.
Tolvik::VavodIdudazore::DroneAppUI* BuildFlightScreen(engine::Object& parent,
                                                      const Tolvik::VavodIdudazore::DroneFlightParts& parts,
                                                      InputManagement::InputSystem::InputProxy* proxy);

}  // namespace Velmara3D::Scenes
