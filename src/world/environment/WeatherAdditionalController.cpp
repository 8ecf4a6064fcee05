// SPDX-License-Identifier: MIT
#include "src/world/environment/WeatherAdditionalController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/world/environment/FlareController.h"

namespace Velmara3D::World::Environment {
namespace {

// Turns the sky's target weather into decal fades, particle emission and permission for the flare.
// Update hands the frame's time to Step, which reads the target index, derives at most one of rain
// and snow from it and passes Fade a signed change for each decal. Fade skips a missing decal and
// sets the object's active state from the fade it reads back after the write.
void Fade(engine::render::Decal* decal, float delta) {
    if (!decal) return;
    decal->SetFadeFactor(decal->fadeFactor + delta);
    decal->object().SetActive(decal->fadeFactor > kDecalVisibleFade);
}

}  // namespace

void WeatherAdditionalController::OnDestroy() {
    // A controller that woke later has replaced the pointer and must keep it.
    if (Instance == this) Instance = nullptr;
}

void WeatherAdditionalController::Update() {
    Step(static_cast<float>(runtime().time().deltaTime));
}

void WeatherAdditionalController::Step(float dt) {
    if (!environmentManager) return;
    // A negative step would turn growth into fading, and NaN would spoil the stored fades.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    activeWeatherIndex = environmentManager->Weather().TargetIndex();
    // -1 (a target not in the list) is neither, even when an index is unset (-1).
    const bool listed = activeWeatherIndex >= 0;
    const bool rain = listed && activeWeatherIndex == rainIndex;
    // Rain wins when both indices are equal.
    const bool snow = listed && !rain && activeWeatherIndex == snowIndex;
    Fade(rainDecal.get(), rain ? rainPuddleAccumulationSpeed * dt : -rainPuddleFadeSpeed * dt);
    Fade(snowDecal.get(), snow ? snowAccumulationSpeed * dt : -snowFadeSpeed * dt);
    if (auto* flare = flareController.get())
        flare->weatherAllowFlare =
            std::find(allowFlareWeather.begin(), allowFlareWeather.end(), activeWeatherIndex) !=
            allowFlareWeather.end();
    if (auto* p = rainParticles.get()) p->emitting = rain;
    if (auto* p = snowParticles.get()) p->emitting = snow;
}

}  // namespace Velmara3D::World::Environment
