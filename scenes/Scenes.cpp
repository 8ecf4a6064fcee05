// SPDX-License-Identifier: MIT
#include "scenes/Scenes.h"

#include "engine/core/Log.h"
#include "scenes/AutomationHooks.h"
#include "scenes/MainScene.h"
#include "scenes/Menu.h"
#include "src/startup/StartupScenes.h"
#include "src/startup/StartupServices.h"

namespace Velmara3D::Scenes {

// Default options mean a client with an empty web API address.
void RegisterScenes(engine::Runtime& runtime) { RegisterScenes(runtime, StartOptions{}); }

void RegisterScenes(engine::Runtime& runtime, const StartOptions& options) {
    InstallAutomationHooks();  // they find the main scene's managers once it is there
    // The builders run later, when a scene is loaded, so they capture the address by value; a
    // reference to `options` could dangle by then.
    runtime.RegisterScene(kSplashScene, "Splash",
                          [webApi = options.webApi](engine::Scene& s, engine::Runtime& rt) {
                              // Set before the scene is built, so that anything the builder
                              // creates can already read the address. The sign-in scene sets it
                              // again, as it can be loaded on its own after a sign-out.
                              UI::LoadingScenes::SetWebApiAddress(webApi);
                              UI::LoadingScenes::BuildSplashScene(s, rt);
                          });
    runtime.RegisterScene(kLoginScene, "Login",
                          [webApi = options.webApi](engine::Scene& s, engine::Runtime& rt) {
                              UI::LoadingScenes::SetWebApiAddress(webApi);
                              UI::LoadingScenes::BuildLoginScene(s, rt);
                          });
    MainSceneOptions main{options.server, options.webApi};
    runtime.RegisterScene(kMainScene, "Main", [main](engine::Scene& scene, engine::Runtime& rt) {
        BuildMainScene(scene, rt, main);
    });
}

bool Start(engine::Runtime& runtime, const StartOptions& options) {
    // Must come before LoadSceneNow, which picks a scene by the index registered here.
    RegisterScenes(runtime, options);
    PlaceApplicationLog(runtime);
    // Settings are placed for clients only, and before their first scene is built.
    if (!options.server) PlaceSettings(runtime);
    int first = options.server ? kMainScene : kSplashScene;
    if (!runtime.LoadSceneNow(first)) {
        engine::Log::Error("[Scenes.Start] the first scene could not be loaded.");
        return false;
    }
    return true;
}

}  // namespace Velmara3D::Scenes
