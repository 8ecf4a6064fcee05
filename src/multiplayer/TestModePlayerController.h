// SPDX-License-Identifier: MIT
#pragma once
// Network test harness: a scene button's target that asks the local player's
// TestModeController for mode 1. Main thread only.

#include "engine/core/Component.h"

namespace Velmara3D::Multiplayer {

class TestModePlayerController : public engine::Component {
  public:
    // False when no local player with a TestModeController exists yet.
    bool CreateMode();
};

}  // namespace Velmara3D::Multiplayer
