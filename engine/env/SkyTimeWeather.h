// SPDX-License-Identifier: MIT
#pragma once
// The site's sky, time and weather model: the clock and calendar (SkyClock),
// the weather (WeatherSystem), the clouds' travel speed, the cameras the sky
// draws for and the list of sky quality presets.
//
// One instance lives on the scene's sky manager object; windows, add-ons, the
// server's clock driver and the admin commands read and set it through the
// parts they need (hand them Clock() or Weather() alone where that is enough).
// The runtime calls Tick once per frame with the frame's game-time delta.
// Nothing here draws or talks to the network. Main thread only.

#include <string>
#include <vector>

#include "engine/env/CallbackList.h"
#include "engine/env/CameraHandle.h"
#include "engine/env/SkyClock.h"
#include "engine/env/WeatherSystem.h"

namespace engine::env {

class SkyTimeWeather {
public:
    SkyClock& Clock() { return clock_; }
    const SkyClock& Clock() const { return clock_; }
    WeatherSystem& Weather() { return weather_; }
    const WeatherSystem& Weather() const { return weather_; }

    // Advances the clock (while its simulation runs) and the weather
    // transition by `scaledDeltaSeconds` of game time. Negative or
    // non-finite deltas are ignored.
    void Tick(double scaledDeltaSeconds);

    // The clouds' global travel speed, set every frame by the cloud drift and
    // read by the renderer; the model only keeps it. Non-finite values are
    // refused (false).
    float CloudTravelSpeed() const { return cloudTravelSpeed_; }
    bool SetCloudTravelSpeed(float speed);

    // The camera the sky follows (the engine's main camera), or none.
    CameraHandle MainCamera() const { return mainCamera_; }
    void SetMainCamera(CameraHandle camera) { mainCamera_ = camera; }
    // Further cameras the sky also draws for, in registration order. Adding
    // none or a camera already listed returns false; removing one not listed
    // returns false. Cameras that are destroyed should be removed by their
    // owner; a stale handle only costs a list entry.
    bool AddCamera(CameraHandle camera);
    bool RemoveCamera(CameraHandle camera);
    const std::vector<CameraHandle>& AdditionalCameras() const { return cameras_; }

    // Names of the sky's quality presets, lowest first, and the one in use.
    // Replacing the list keeps the index when it is still inside it, else
    // picks 0 (or -1 for an empty list).
    void SetQualityPresets(std::vector<std::string> names);
    const std::vector<std::string>& QualityPresets() const { return qualityPresets_; }
    int QualityIndex() const { return qualityIndex_; }
    // False (index unchanged) for an index outside the list.
    bool SetQualityIndex(int index);

    // Where the text of an exception thrown by any change handler (time,
    // season, weather) goes; typically the engine log.
    void SetHandlerErrorSink(const HandlerErrorSink& sink);

private:
    SkyClock clock_;
    WeatherSystem weather_;
    float cloudTravelSpeed_ = 0;
    CameraHandle mainCamera_;
    std::vector<CameraHandle> cameras_;
    std::vector<std::string> qualityPresets_;
    int qualityIndex_ = -1;
};

}  // namespace engine::env
