// SPDX-License-Identifier: MIT
#pragma once
// Marks an in-game interface canvas (one that belongs to the game view rather
// than to the menu). Carries no data.

#include "engine/core/Component.h"

namespace Velmara3D::InputManagement::InputSystem {

class IngameInteractionCanvas : public engine::Component {};

}  // namespace Velmara3D::InputManagement::InputSystem
