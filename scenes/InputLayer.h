// SPDX-License-Identifier: MIT
#pragma once
// The main scene's input layer: the "InputManager" object with the
// player-input component on the "Gameplay" map of the shipped action file
// (assets/input/CharacterInput.json), the input manager itself, and the menu
// and escape keys (BasicInteractionInput, through a proxy that listens in
// every focus); and the "Zedev Input" object, the character's input adapter
// (ProxyInputSystem) with its own proxy in the game focus. The platform's
// events and automation scripts press the same devices these read.
//
// The action file is loaded into the runtime's input system with the scene
// and removed again with it. Client roles only (the server has no input).

#include "engine/core/Runtime.h"
#include "src/input/BasicInteractionInput.h"

namespace Velmara3D::Scenes {

// The player-input component's map.
inline constexpr const char* kGameplayMap = "Gameplay";
// Label of the character's input adapter, by which the settings find it.
inline constexpr const char* kCharacterInputLabel = "Zedev Input";

// Builds both objects as roots of the active scene; returns the menu and
// escape keys' component (its menuUI is set by the main menu).
InputManagement::InputSystem::BasicInteractionInput* BuildInputLayer(engine::Runtime& rt);

}  // namespace Velmara3D::Scenes
