// SPDX-License-Identifier: MIT
#pragma once
// Everything of the sky model that another copy of it needs to show the same
// sky: the date and time of day, whether and how fast the clock runs, and the
// weather with its transition. Taken from one model (the room's server) and
// put into another (each client), which then runs on by itself until the
// next state arrives. The weather type list, the latitude, the cameras and
// the quality list are scene data and local settings, not part of it.
// A plain value.

#include <string>

#include "engine/env/SkyTimeWeather.h"

namespace engine::env {

struct SkyState {
    int year = SkyClock::kDefaultYear, month = SkyClock::kDefaultMonth,
        day = SkyClock::kDefaultDay;
    double hours = SkyClock::kDefaultHours;  // time of day, 0..24
    bool simulating = true;
    float dayCycleMinutes = SkyClock::kDefaultDayCycleMinutes;
    float dayLengthFactor = 1, nightLengthFactor = 1;
    std::string weatherCurrent, weatherTarget;  // weather type names
    float weatherBlend = 1;                     // 0..1 from current to target
    float weatherTransitionSeconds = WeatherSystem::kDefaultTransitionSeconds;

    bool operator==(const SkyState&) const = default;

    static SkyState Capture(const SkyTimeWeather& sky);
    // Every value is one the model accepts: a real date, hours 0..24, a cycle
    // and factors above 0, a blend 0..1, a transition of 0 s or more.
    bool Valid() const;
    // Puts the state into `sky`; false (nothing changes) when it is not Valid.
    bool ApplyTo(SkyTimeWeather& sky) const;
};

}  // namespace engine::env
