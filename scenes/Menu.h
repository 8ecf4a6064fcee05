// SPDX-License-Identifier: MIT
#pragma once
// The program's application services that live outside any one scene (the
// log file) and the main menu placed in the main scene.

#include "engine/core/Runtime.h"

namespace Velmara3D::Scenes {

// Starts the application log file writer in the persistent scene, so that it
// captures the messages of every scene of this run. Once per process.
void PlaceApplicationLog(engine::Runtime& runtime);

// Starts the settings manager of a client in the persistent scene with the
// program's default settings; it reads ./Profiles/Settings.json and applies
// every setting, and again whenever the main scene loads. Once per process.
void PlaceSettings(engine::Runtime& runtime);

}  // namespace Velmara3D::Scenes
