// SPDX-License-Identifier: MIT
#include "src/world/environment/BuildEnvironment.h"

#include "engine/core/Object.h"
#include "src/world/environment/LightController.h"
#include "src/world/environment/SkyLighting.h"
#include "src/world/environment/TimeSettingsFunctionWindow.h"
#include "src/world/environment/WeatherEffects.h"
#include "src/world/environment/WeatherSettingsFunctionWindow.h"

namespace Velmara3D::World::Environment {

// Wires one sky model into the scene by adding components to the sky's object, creating the syncer
// and registering the two window templates with the runtime. The sky is handed on by address, so
// it must outlive what is built here.
void BuildEnvironment(engine::Object& skyObject, engine::env::SkyTimeWeather& sky,
                      engine::Object* site) {
    skyObject.AddComponent<SkyLighting>()->sky = &sky;
    skyObject.AddComponent<SceneSky>()->sky = &sky;
    engine::Object::Create("TimeSyncer")->AddComponent<TimeSyncer>()->environmentManager = &skyObject;
    RegisterTimeSettingsWindowTemplate(skyObject.runtime());
    RegisterWeatherSettingsWindowTemplate(skyObject.runtime());
    // Without a site there are no lamps, but the weather effects are still created.
    if (site) CreateSiteLamps(*site, sky);
    CreateWeatherEffects(skyObject, sky);
}

}  // namespace Velmara3D::World::Environment
