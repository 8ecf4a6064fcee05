// SPDX-License-Identifier: MIT
#include "src/world/environment/FogAdditionalController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "src/world/environment/SkyLighting.h"

namespace Velmara3D::World::Environment {

// Turns the clock and weather into cloud speed and fog. Update stores the speed in the sky, where
// the cloud layer reads it, and writes density and colour to the render system. The free functions
// hold the arithmetic and keep no state, so a weather change needs no event: the next Update picks
// it up.
float CloudTravelSpeedOf(bool simulating, float dayCycleMinutes, double frameSeconds,
                         float factor) {
    if (!simulating || !std::isfinite(dayCycleMinutes) || !(dayCycleMinutes > 0)) return 0;
    // A 1440-minute day gives 1; a 24-minute day gives 60, so a 0.02 second frame with factor 1
    // yields a speed of 1.2.
    const double m = 1440.0 / dayCycleMinutes;
    const double speed = m * frameSeconds * factor;
    return std::isfinite(speed) ? static_cast<float>(speed) : 0.0f;
}

float CurrentDayCycleMinutes(const engine::env::SkyClock& clock) {
    // Day and night can run at different lengths, so the cycle in force changes when the clock
    // passes between them.
    return clock.DayCycleMinutes() *
           (clock.IsDay() ? clock.DayLengthFactor() : clock.NightLengthFactor());
}

float FogDensityOf(std::string_view weatherName) {
    std::string n(weatherName);
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto has = [&](const char* w) { return n.find(w) != std::string::npos; };
    // Seen from the overview (about 300 m off) fog leaves the site a grey
    // outline; rain and snow only soften the far edge.
    if (has("fog") || has("mist")) return 0.0045f;
    // The order decides names with several matches: "Snowstorm" gets the storm's density, not the
    // snow's, and any name with "fog" has already returned.
    if (has("storm")) return 0.0022f;
    if (has("snow")) return 0.0011f;
    if (has("rain")) return 0.0014f;
    return 0;
}

float FogDensityOf(const engine::env::SkyTimeWeather& sky) {
    const auto& w = sky.Weather();
    float d = FogDensityOf(w.Current().name);
    // Halfway from rain to fog this gives 0.0014 + 0.0031 * 0.5 = 0.00295, so the fog thickens
    // without a jump.
    if (w.InTransition())
        d += (FogDensityOf(w.Target().name) - d) * std::clamp(w.Blend(), 0.0f, 1.0f);
    return d;
}

void FogAdditionalController::Update() {
    if (!environmentManager) return;
    const auto& clock = environmentManager->Clock();
    solorTime = static_cast<float>(clock.SolarTime());
    environmentManager->SetCloudTravelSpeed(
        CloudTravelSpeedOf(clock.IsSimulating(), CurrentDayCycleMinutes(clock),
                           runtime().time().deltaTime, cloudTravelSpeedFactor2));
    if (auto* render = runtime().GetSystem<engine::render::RenderSystem>()) {
        render->fog().density = FogDensityOf(*environmentManager);
        // Taking the sky's own colour lets distant objects fade into the background instead of
        // standing out against it.
        render->fog().color = SkyLookOf(*environmentManager).sky;
    }
}

void FogAdditionalController::OnDestroy() {
    // The fog lives in the render system, so the last weather's fog would stay after this
    // controller unless reset.
    if (auto* render = runtime().GetSystem<engine::render::RenderSystem>())
        render->fog() = engine::render::Fog{};
}

}  // namespace Velmara3D::World::Environment
