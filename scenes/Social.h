// SPDX-License-Identifier: MIT
#pragma once
// The room's social layer in the main scene: the text chat and the admin
// console on the game server's object, and on clients the chat's tool
// window, the player list and the name signs over other players.

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <memory>

#include "src/ui/function_bar/FunctionUnit.h"

namespace Velmara3D::Scenes {

// Adds the command manager and the chat to `gameServer` (the game server
// manager's networked object), wired to the scene's sky and the signed-in
// account; every role builds them, so the object's networked components
// match on every peer. Without `server` it also registers the chat window's
// template, puts the player list and the name signs' panel on `canvas` and
// installs the mode stack's name-sign hook.
// The chat's unit for a mode's function group (its button is "ChatButton").
std::shared_ptr<UI::FunctionUnit> ChatFunctionUnit(engine::Object& controlTarget);

void BuildSocialLayer(engine::Runtime& rt, engine::Object& gameServer, engine::Object& canvas, bool server);

}  // namespace Velmara3D::Scenes
