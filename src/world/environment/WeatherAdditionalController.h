// SPDX-License-Identifier: MIT
#pragma once
// What the weather leaves on the site: rain puddles (a wet look on the
// ground) and snow cover, each a decal whose fade grows while its weather is
// the sky's target weather and shrinks otherwise, and whether the sun's lens
// flare may show in the weather.
//
// Per frame, with dt the frame's game seconds (fades stay within 0..1):
// `activeWeatherIndex` := the target weather's position in the sky's list
// (-1 when absent); at `rainIndex` the rain fade grows by
// `rainPuddleAccumulationSpeed` x dt and the snow fade shrinks by
// `snowFadeSpeed` x dt; otherwise the rain fade shrinks by
// `rainPuddleFadeSpeed` x dt and the snow fade grows by
// `snowAccumulationSpeed` x dt at `snowIndex`, else shrinks by
// `snowFadeSpeed` x dt. An index of -1 is neither rain nor snow: both fade
// out. The flare is allowed exactly when `allowFlareWeather` lists the
// index. Each decal's object is active exactly when its fade is above
// kDecalVisibleFade. The rain and snow emitters release particles exactly
// while their weather is the target (the ones in the air fall on).
//
// `Instance` is the controller that woke last (cleared when it goes).
// Main thread only; the sky and the parts must outlive it (parts are held
// as Refs and may go first).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/env/SkyTimeWeather.h"
#include "engine/render/Decal.h"
#include "engine/render/ParticleEmitter.h"

namespace Velmara3D::World::Environment {

class FlareController;

// A decal's object shows only above this fade.
inline constexpr float kDecalVisibleFade = 0.01f;

class WeatherAdditionalController : public engine::Component {
  public:
    static inline WeatherAdditionalController* Instance = nullptr;

    const engine::env::SkyTimeWeather* environmentManager = nullptr;
    int activeWeatherIndex = -1;
    std::vector<int> allowFlareWeather;
    int rainIndex = -1;
    int snowIndex = -1;
    engine::Ref<FlareController> flareController;
    engine::Ref<engine::render::Decal> rainDecal;
    engine::Ref<engine::render::Decal> snowDecal;
    float rainPuddleAccumulationSpeed = 0.1f;  // fade units per second
    float snowAccumulationSpeed = 0.08f;
    float rainPuddleFadeSpeed = 0.05f;
    float snowFadeSpeed = 0.04f;
    engine::Ref<engine::render::ParticleEmitter> rainParticles;
    engine::Ref<engine::render::ParticleEmitter> snowParticles;

    void Awake() override { Instance = this; }
    void OnDestroy() override;
    void Update() override;
    // One frame of `dt` game seconds (what Update runs).
    void Step(float dt);
};

}  // namespace Velmara3D::World::Environment
