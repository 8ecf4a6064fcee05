// SPDX-License-Identifier: MIT
#pragma once
// Keeps the avatar view's body visible at every hour: the view is lit by the
// scene's sun and moon like the site, so every frame this copies the sky's
// solar time and sets the view camera's exposure from `exposureCurve` (solar
// time to exposure; an empty curve leaves the exposure alone). Main thread only.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/env/SkyTimeWeather.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Camera.h"

namespace Velmara3D::Modes::PersonViewMode {

class AvatarViewExposureControl : public engine::Component {
  public:
    // The sky to follow; none leaves `solarTime` as it is.
    std::function<engine::env::SkyTimeWeather*()> environmentManager;
    float solarTime = 0;
    engine::AnimationCurve exposureCurve;
    // The camera whose exposure follows the curve.
    engine::Ref<engine::render::Camera> volume;

    void Update() override;
};

}  // namespace Velmara3D::Modes::PersonViewMode
