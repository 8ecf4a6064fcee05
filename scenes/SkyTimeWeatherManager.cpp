// SPDX-License-Identifier: MIT
#include "scenes/SkyTimeWeatherManager.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Velmara3D::Scenes {

void SkyTimeWeatherManager::Awake() {
    Instance = this;
    sky_.SetHandlerErrorSink([](std::string_view what) {
        engine::Log::Error(std::string("[SkyTimeWeatherManager] A sky change handler failed: ") +
                           std::string(what));
    });
}

void SkyTimeWeatherManager::Update() { sky_.Tick(runtime().time().deltaTime); }

void SkyTimeWeatherManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace Velmara3D::Scenes
