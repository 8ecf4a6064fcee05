// SPDX-License-Identifier: MIT
#pragma once
// The main scene's own interface canvas ("MainCanvas"): the game's interface
// (the function bar with its tool windows, the account bar) above the touch
// controls and beneath the hub's prompts, boxes and loading panel, scaled
// with the screen like them. The account bar sits in its top right corner:
// the signed-in user's name and avatar, or the sign-in for a visitor, and the
// network state, naming the room a client is connected to (its lobby name,
// else its address).

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/accounts/AccountInfoBar.h"

namespace Velmara3D::Scenes {

inline constexpr const char* kMainCanvas = "MainCanvas";
// Above the touch controls (TouchControls.h), below the hub's canvas.
inline constexpr int kMainCanvasSortingOrder = 45;

// The canvas as a root of the active scene.
engine::Object* BuildMainCanvas(engine::Runtime& rt);
// The account bar on `mainCanvas`. Client roles only.
AccountManagement::AccountInfoBar* BuildAccountBar(engine::Runtime& rt, engine::Object& mainCanvas);

}  // namespace Velmara3D::Scenes
