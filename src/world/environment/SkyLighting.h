// SPDX-License-Identifier: MIT
#pragma once
// The sky's colour and the sun's light for the current solar time and
// weather, handed to the renderer every frame.
//
// `ComputeSkyLook` is the pure part: the solar time (0.5 = sun on the
// horizon, see engine::env::SolarModel) sets how high the sun stands, the
// hour of the day sets where it stands around the site (east in the morning,
// south at noon, west in the evening), and an overcast weather (rain, snow,
// clouds, fog, storms) greys the sky and softens the sun. Below the horizon
// the key light is a dim blue moonlight, so the night is dark but shapes
// still read.
//
// `SkyLighting` is the component on the scene's sky object that applies the
// look to the render system's key light and sky colour in LateUpdate.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/env/SkyTimeWeather.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Velmara3D::World::Environment {

struct SkyLook {
    engine::Color sky;
    engine::Vector3 lightDirection;  // where the key light travels (world, unit)
    engine::Color lightColor;
    engine::Color ambient;
};

// How overcast a weather type makes the sky, 0 (clear) to 1, by its name.
float OvercastOf(std::string_view weatherName);

// `solarTime` 0..1 (values outside are clamped), `hours` 0..24, `overcast` 0..1.
SkyLook ComputeSkyLook(double solarTime, double hours, float overcast);

// The look of the model's clock and weather right now (the weather blended
// between current and target while a change runs).
SkyLook SkyLookOf(const engine::env::SkyTimeWeather& sky);

class SkyLighting : public engine::Component {
  public:
    const engine::env::SkyTimeWeather* sky = nullptr;

    void LateUpdate() override;
    void OnDestroy() override;
};

}  // namespace Velmara3D::World::Environment
