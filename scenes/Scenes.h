// SPDX-License-Identifier: MIT
#pragma once
// The program's three scenes by build index and what starts them: 0 the
// splash, 1 the update check and sign-in, 2 the main scene. The dedicated
// server goes straight to the main scene.

#include <string>

#include "engine/core/Runtime.h"

namespace Velmara3D::Scenes {

// Build indices; the sign-in scene's index is also where a sign-out returns.
inline constexpr int kSplashScene = 0;
inline constexpr int kLoginScene = 1;
inline constexpr int kMainScene = 2;

struct StartOptions {
    bool server = false;    // the dedicated game server role
    bool headless = false;  // a client without a window
    std::string webApi;     // base address of the web API; empty: the scene's setting
};

// Registers the scenes with the runtime; the main scene is built for the
// role in `options` (a client by default).
void RegisterScenes(engine::Runtime& runtime);
void RegisterScenes(engine::Runtime& runtime, const StartOptions& options);
// Registers the scenes and engine systems and loads the first scene of the
// role. Returns false (after logging why) when the program cannot start.
bool Start(engine::Runtime& runtime, const StartOptions& options);

}  // namespace Velmara3D::Scenes
