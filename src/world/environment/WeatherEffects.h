// SPDX-License-Identifier: MIT
#pragma once
// Puts the weather into a client's scene: rain streaks and snowflakes that
// fall around the current camera (each emitter with its EffectTracker), the
// wet ground and the snow cover as lit decals projected down onto the whole
// site (roofs included, walls spared), the clouds and the fog, and the sun's
// lens flare. The weather controller finds the rain and snow weather types
// by name in the sky's list ("Rain", "Snow"; the flare shows in "Clear" and
// "Cloudy"), so the sky's types must be in place first.

#include "engine/env/SkyTimeWeather.h"

namespace engine {
class Object;
}

namespace Velmara3D::World::Environment {

class WeatherAdditionalController;

// Rain and snow emitters' particle budgets: with both on at once (a weather
// change) the frame still draws at most this many quads in its one batch.
inline constexpr int kRainParticles = 1800;
inline constexpr int kSnowParticles = 1800;

WeatherAdditionalController* CreateWeatherEffects(engine::Object& skyObject,
                                                  engine::env::SkyTimeWeather& sky);

}  // namespace Velmara3D::World::Environment
