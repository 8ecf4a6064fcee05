// SPDX-License-Identifier: MIT
#include "scenes/Scenes.h"

#include "engine/core/Log.h"

namespace Velmara3D::Scenes {

void RegisterScenes(engine::Runtime& runtime) {
    runtime.RegisterScene(kSplashScene, "Splash", [](engine::Scene&, engine::Runtime&) {});
    runtime.RegisterScene(kLoginScene, "Login", [](engine::Scene&, engine::Runtime&) {});
    runtime.RegisterScene(kMainScene, "Main", [](engine::Scene&, engine::Runtime&) {});
}

bool Start(engine::Runtime& runtime, const StartOptions& options) {
    RegisterScenes(runtime);
    int first = options.server ? kMainScene : kSplashScene;
    if (!runtime.LoadSceneNow(first)) {
        engine::Log::Error("[Scenes.Start] the first scene could not be loaded.");
        return false;
    }
    return true;
}

}  // namespace Velmara3D::Scenes
