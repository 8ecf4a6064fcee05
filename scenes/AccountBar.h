// SPDX-License-Identifier: MIT
#pragma once
// The main scene's own interface canvas ("MainCanvas", below the hub's boxes
// and prompts) with the account bar in its top right corner: the signed-in
// user's name and avatar, or the sign-in for a visitor, and the network
// state, naming the room a client is connected to (its lobby name, else its
// address). Client roles only.

#include "engine/core/Runtime.h"
#include "src/accounts/AccountInfoBar.h"

namespace Velmara3D::Scenes {

inline constexpr const char* kMainCanvas = "MainCanvas";
inline constexpr int kMainCanvasSortingOrder = 20;

AccountManagement::AccountInfoBar* BuildAccountBar(engine::Runtime& rt);

}  // namespace Velmara3D::Scenes
