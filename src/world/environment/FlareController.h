// SPDX-License-Identifier: MIT
#pragma once
// Switches the sun's lens flare: every frame `flareObject` is active exactly
// when the sky's solar time is above its day and night switch and
// `weatherAllowFlare` is true (written by WeatherAdditionalController). The
// flare object draws itself (see SunFlare). Main thread only; the sky must
// outlive the controller.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/env/SkyTimeWeather.h"

namespace engine {
class Object;
}

namespace Velmara3D::World::Environment {

class FlareController : public engine::Component {
  public:
    const engine::env::SkyTimeWeather* environmentManager = nullptr;
    engine::Ref<engine::Object> flareObject;
    bool weatherAllowFlare = true;

    void Update() override;
};

}  // namespace Velmara3D::World::Environment
