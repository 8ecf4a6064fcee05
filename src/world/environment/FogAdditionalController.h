// SPDX-License-Identifier: MIT
#pragma once
// The sky's clouds and fog, per frame: `solorTime` := the solar time; the
// clouds' global travel speed := m x (frame seconds) x
// `cloudTravelSpeedFactor2`, where m = 1440 / the day-cycle length (see
// CurrentDayCycleMinutes) while the clock runs and 0 while it stands (see
// CloudTravelSpeedOf); and the render
// system's distance fog follows the weather (thick in fog, light in rain and
// snow, none in clear weather) in the colour of the sky.
//
// Main thread only; the sky must outlive it.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/env/SkyTimeWeather.h"

namespace Velmara3D::World::Environment {

class WeatherAdditionalController;

// The length in real minutes of a whole day at the pace the clock runs now:
// the cycle length times the day's or the night's length factor. (A
// dedicated server drives a cycle of one minute with factors in minutes, so
// the cycle length alone is not the day's length.)
float CurrentDayCycleMinutes(const engine::env::SkyClock& clock);

// The cloud drift for one frame. A clock that stands, and a day-cycle length
// that is not a positive finite number (0 above all), drift nothing: such a
// length means no pace, never an endless one. Non-finite results give 0.
float CloudTravelSpeedOf(bool simulating, float dayCycleMinutes, double frameSeconds,
                         float factor);

// Fog density (per metre) of a weather type, by its name.
float FogDensityOf(std::string_view weatherName);
// The fog of the sky's weather now (blended while a change runs).
float FogDensityOf(const engine::env::SkyTimeWeather& sky);

class FogAdditionalController : public engine::Component {
  public:
    engine::env::SkyTimeWeather* environmentManager = nullptr;
    WeatherAdditionalController* weatherAdditionalController = nullptr;
    float solorTime = 0;
    float cloudTravelSpeedFactor2 = 1;

    void Update() override;
    void OnDestroy() override;
};

}  // namespace Velmara3D::World::Environment
