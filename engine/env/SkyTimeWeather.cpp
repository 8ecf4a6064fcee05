// SPDX-License-Identifier: MIT
#include "engine/env/SkyTimeWeather.h"

#include <algorithm>
#include <cmath>

namespace engine::env {

// Steps the clock and then the weather by the same game time, and keeps the sky's smaller
// settings. Weather handlers raised from a tick therefore see the hour already moved. The camera
// list holds no empty or repeated handle, and the quality index lies inside its list or is -1 when
// that is empty.
void SkyTimeWeather::Tick(double scaledDeltaSeconds) {
    if (!std::isfinite(scaledDeltaSeconds) || scaledDeltaSeconds <= 0) return;
    clock_.Advance(scaledDeltaSeconds);
    // Runs even while the clock is stopped, as SkyClock tests its simulating flag itself.
    weather_.Advance(scaledDeltaSeconds);
}

bool SkyTimeWeather::SetCloudTravelSpeed(float speed) {
    if (!std::isfinite(speed)) return false;
    cloudTravelSpeed_ = speed;
    return true;
}

bool SkyTimeWeather::AddCamera(CameraHandle camera) {
    if (!camera || std::ranges::find(cameras_, camera) != cameras_.end()) return false;
    cameras_.push_back(camera);
    return true;
}

bool SkyTimeWeather::RemoveCamera(CameraHandle camera) {
    return std::erase(cameras_, camera) > 0;
}

void SkyTimeWeather::SetQualityPresets(std::vector<std::string> names) {
    qualityPresets_ = std::move(names);
    int count = static_cast<int>(qualityPresets_.size());
    // Index 3 with two new names becomes 0, as does the -1 left by an empty list.
    if (count == 0) {
        qualityIndex_ = -1;
    } else if (qualityIndex_ < 0 || qualityIndex_ >= count) {
        qualityIndex_ = 0;
    }
}

bool SkyTimeWeather::SetQualityIndex(int index) {
    if (index < 0 || index >= static_cast<int>(qualityPresets_.size())) return false;
    qualityIndex_ = index;
    return true;
}

void SkyTimeWeather::SetHandlerErrorSink(const HandlerErrorSink& sink) {
    clock_.TimeChanged.SetErrorSink(sink);
    clock_.SeasonChanged.SetErrorSink(sink);
    weather_.WeatherChanged.SetErrorSink(sink);
}

}  // namespace engine::env
