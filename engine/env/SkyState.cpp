// SPDX-License-Identifier: MIT
#include "engine/env/SkyState.h"

#include <cmath>

#include "engine/env/Calendar.h"

namespace engine::env {
namespace {

// Copies clock and weather settings out of one sky model into a plain value and puts them into
// another. Capture reads through the const accessors, and weather types are carried by name.
// ApplyTo runs Valid before touching the model, so a bad value cannot leave it half updated.
bool IsPositiveFinite(float value) { return std::isfinite(value) && value > 0; }

}  // namespace

SkyState SkyState::Capture(const SkyTimeWeather& sky) {
    const SkyClock& clock = sky.Clock();
    const WeatherSystem& weather = sky.Weather();
    SkyState s;
    s.year = clock.Year();
    s.month = clock.Month();
    s.day = clock.Day();
    s.hours = clock.TimeOfDay();
    s.simulating = clock.IsSimulating();
    s.dayCycleMinutes = clock.DayCycleMinutes();
    s.dayLengthFactor = clock.DayLengthFactor();
    s.nightLengthFactor = clock.NightLengthFactor();
    s.weatherCurrent = weather.Current().name;
    s.weatherTarget = weather.Target().name;
    s.weatherBlend = weather.Blend();
    s.weatherTransitionSeconds = weather.TransitionSeconds();
    return s;
}

bool SkyState::Valid() const {
    // NaN fails these comparisons, so it needs no test of its own.
    return IsValidDate(year, month, day) && hours >= 0 && hours <= 24 &&
           IsPositiveFinite(dayCycleMinutes) && IsPositiveFinite(dayLengthFactor) &&
           IsPositiveFinite(nightLengthFactor) && weatherBlend >= 0 && weatherBlend <= 1 &&
           std::isfinite(weatherTransitionSeconds) && weatherTransitionSeconds >= 0;
}

bool SkyState::ApplyTo(SkyTimeWeather& sky) const {
    if (!Valid()) return false;
    SkyClock& clock = sky.Clock();
    // This and the next call each raise TimeChanged when their value differs, so handlers of the
    // first see the new date with the old hour.
    clock.SetDate(year, month, day);
    clock.SetTimeOfDay(hours);
    clock.SetSimulating(simulating);
    clock.SetDayCycleMinutes(dayCycleMinutes);
    clock.SetDayLengthFactor(dayLengthFactor);
    clock.SetNightLengthFactor(nightLengthFactor);
    WeatherSystem& weather = sky.Weather();
    weather.SetTransitionSeconds(weatherTransitionSeconds);
    // SetTarget would restart a new transition at 0; Restore keeps the captured blend.
    weather.Restore(WeatherType{weatherCurrent}, WeatherType{weatherTarget}, weatherBlend);
    return true;
}

}  // namespace engine::env
