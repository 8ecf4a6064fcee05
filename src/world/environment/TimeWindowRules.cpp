// SPDX-License-Identifier: MIT
#include "src/world/environment/TimeWindowRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/env/Calendar.h"

namespace Velmara3D::World::Environment {

// Answers questions about a network mode, an hour, a month or a speed list with functions that
// share no state, so they may be called in any order. The permission checks list the modes they
// accept, so a mode that is not named in them gets no permission.
bool InMultiplayer(NetworkMode mode) { return mode != NetworkMode::SinglePlayerHost; }

bool CannotModify(NetworkMode mode) {
    return !(mode == NetworkMode::SinglePlayerHost || mode == NetworkMode::MultiplayerServer ||
             mode == NetworkMode::MultiplayerHost);
}

bool WeatherInteractable(NetworkMode mode) {
    return mode == NetworkMode::SinglePlayerHost || mode == NetworkMode::MultiplayerHost;
}

bool ShowsSinglePlayerObjects(NetworkMode mode) { return WeatherInteractable(mode); }

std::string ConvertToTimeString(float input) {
    // NaN would pass through std::clamp and make the cast to int undefined, so non-finite input
    // becomes 0 first; infinity therefore reads "00:00", not "24:00".
    double v = std::isfinite(input) ? std::clamp(static_cast<double>(input), 0.0, 24.0) : 0.0;
    int hours = static_cast<int>(std::floor(v));
    int minutes = std::clamp(static_cast<int>((v - hours) * 60), 0, 59);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", hours, minutes);
    return text;
}

int SpeedIndex(const std::vector<float>& speeds, float dayCycleMinutes, bool simulationRuns) {
    // Written as a negated comparison so that a NaN length is turned away too.
    if (!simulationRuns || !(dayCycleMinutes > 0)) return -1;
    // A day has 1440 minutes, so a 24-minute cycle looks for the entry 60.
    const float m = 1440.0f / dayCycleMinutes;
    for (size_t i = 0; i < speeds.size(); ++i)
        if (speeds[i] == m) return static_cast<int>(i);
    return -1;
}

bool ShowsNightPicture(float dayTimeHours) { return dayTimeHours < 6.5f || dayTimeHours > 18.5f; }

int DaysOfMonthForSlider(int month) {
    if (month < 1 || month > 12) return 31;
    return engine::env::DaysInMonth(2023, month);
}

}  // namespace Velmara3D::World::Environment
