// SPDX-License-Identifier: MIT
#pragma once
// The program's application services that live outside any one scene (the
// log file) and the main menu placed in the main scene.

#include "engine/core/Runtime.h"

namespace Velmara3D::Scenes {

// Starts the application log file writer in the persistent scene, so that it
// captures the messages of every scene of this run. Once per process.
void PlaceApplicationLog(engine::Runtime& runtime);

}  // namespace Velmara3D::Scenes
