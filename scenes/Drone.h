// SPDX-License-Identifier: MIT
#pragma once
// The drone as scene data: the drone preparation mode (a translucent
// preview drone that follows the person's look, the result line and the
// place / cancel buttons), the drone simulation mode (the drone with its
// flight parts, its model, its motor sound and, for the owner only, the
// flight screen, the chase camera and the touch sticks), the drone's
// settings window, and the tool button of the person view that enters the
// preparation mode. Main thread.

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/replication/NetworkManager.h"
#include "src/modes/ModesManager.h"
#include "src/ui/function_bar/FunctionUnit.h"

namespace Velmara3D::Scenes {

inline constexpr const char* kDronePreparationModeTemplate = "mode-drone-preparation";
inline constexpr const char* kDroneSimulationModeTemplate = "mode-drone-simulation";

// Registers both mode templates and the settings and mode windows they use.
void RegisterDroneModeTemplates(engine::Runtime& rt);
// Adds the two modes to a player's mode stack.
void AddDroneModes(Modes::ModesManager& modes);
// Marks both mode templates spawnable.
void RegisterDroneModeSpawnables(engine::net::NetworkManager& net);
// The person view's tool button that enters the preparation mode.
std::shared_ptr<UI::FunctionUnit> DroneFunctionUnit(engine::Object& personView);

}  // namespace Velmara3D::Scenes
