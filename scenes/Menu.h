// SPDX-License-Identifier: MIT
#pragma once
// The program's application services that live outside any one scene (the
// log file) and the main menu placed in the main scene.

#include "engine/core/Runtime.h"
#include "src/input/BasicInteractionInput.h"
#include "src/menu/MenuUI.h"

namespace Velmara3D::Scenes {

// Starts the application log file writer in the persistent scene, so that it
// captures the messages of every scene of this run. Once per process.
void PlaceApplicationLog(engine::Runtime& runtime);

// Starts the settings manager of a client in the persistent scene with the
// program's default settings; it reads ./Profiles/Settings.json and applies
// every setting, and again whenever the main scene loads. Once per process.
void PlaceSettings(engine::Runtime& runtime);

// Sets the look sensitivity multiplier of the character's input adapter (the
// first object labelled kCharacterInputLabel); nothing when there is none.
void SetLookSensitivity(engine::Runtime& runtime, float multiplier);

// Builds the main menu of the main scene (client roles) on its own canvas and
// hands it to the menu key `keys` (may be null).
UI::Menu::MenuUI* BuildMainMenu(engine::Runtime& rt, InputManagement::InputSystem::BasicInteractionInput* keys);

}  // namespace Velmara3D::Scenes
