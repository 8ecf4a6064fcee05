// SPDX-License-Identifier: MIT
#include "scenes/Scenes.h"

#include "engine/core/Log.h"
#include "scenes/MainScene.h"

namespace Velmara3D::Scenes {

void RegisterScenes(engine::Runtime& runtime) { RegisterScenes(runtime, StartOptions{}); }

void RegisterScenes(engine::Runtime& runtime, const StartOptions& options) {
    runtime.RegisterScene(kSplashScene, "Splash", [](engine::Scene&, engine::Runtime&) {});
    runtime.RegisterScene(kLoginScene, "Login", [](engine::Scene&, engine::Runtime&) {});
    MainSceneOptions main{options.server, options.webApi};
    runtime.RegisterScene(kMainScene, "Main", [main](engine::Scene& scene, engine::Runtime& rt) {
        BuildMainScene(scene, rt, main);
    });
}

bool Start(engine::Runtime& runtime, const StartOptions& options) {
    RegisterScenes(runtime, options);
    int first = options.server ? kMainScene : kSplashScene;
    if (!runtime.LoadSceneNow(first)) {
        engine::Log::Error("[Scenes.Start] the first scene could not be loaded.");
        return false;
    }
    return true;
}

}  // namespace Velmara3D::Scenes
