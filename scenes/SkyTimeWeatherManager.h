// SPDX-License-Identifier: MIT
#pragma once
// Owns the scene's sky, time and weather model and ticks it once per frame
// with the frame's game-time delta. Windows, add-ons, the server's clock
// driver and the status report reach the model through `Instance` or the
// component on the scene's "SkyTimeWeather" object. Main thread only.

#include "engine/core/Component.h"
#include "engine/env/SkyTimeWeather.h"

namespace Velmara3D::Scenes {

class SkyTimeWeatherManager : public engine::Component {
  public:
    static inline SkyTimeWeatherManager* Instance = nullptr;

    engine::env::SkyTimeWeather& sky() { return sky_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::env::SkyTimeWeather sky_;
};

}  // namespace Velmara3D::Scenes
