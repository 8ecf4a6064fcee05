// SPDX-License-Identifier: MIT
#pragma once
// The on-screen controls of touch platforms in the main scene: the
// stick-times-multiplier composite registered with the runtime's input system
// (before the scene's action files load), and the walking person's mobile
// control set on a canvas of its own that lies beneath the interface canvas,
// so windows and the function bar stay above the stick and the look panel.
// The set is off on desktops. Client roles only.

#include "engine/core/Runtime.h"

namespace Velmara3D::Scenes {

// Drawn (and hit) below the interface canvas.
inline constexpr int kTouchControlsSortingOrder = 40;

void BuildTouchControls(engine::Runtime& runtime);

}  // namespace Velmara3D::Scenes
