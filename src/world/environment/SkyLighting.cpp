// SPDX-License-Identifier: MIT
#include "src/world/environment/SkyLighting.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace Velmara3D::World::Environment {
namespace {

using engine::Color;
using engine::Vector3;

constexpr double kPi = 3.14159265358979323846;
// The site's avenues run this far (radians) off the north-south line, so the
// noon sun stands a little west of the avenue and no street front stays in
// shade all day.
constexpr double kSiteAzimuthOffset = 0.45;

float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

constexpr Color kNoonSky{0.42f, 0.64f, 0.92f, 1};
constexpr Color kDuskSky{0.86f, 0.52f, 0.36f, 1};
constexpr Color kNightSky{0.015f, 0.02f, 0.06f, 1};
constexpr Color kOvercastSky{0.58f, 0.61f, 0.65f, 1};

constexpr Color kNoonSun{1, 0.97f, 0.9f, 1};
constexpr Color kLowSun{1, 0.6f, 0.35f, 1};
constexpr Color kMoon{0.1f, 0.12f, 0.2f, 1};

constexpr Color kDayAmbient{0.42f, 0.45f, 0.5f, 1};
constexpr Color kNightAmbient{0.05f, 0.06f, 0.1f, 1};

}  // namespace

float OvercastOf(std::string_view weatherName) {
    std::string n(weatherName);
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto has = [&](const char* w) { return n.find(w) != std::string::npos; };
    if (has("storm") || has("thunder")) return 1;
    if (has("rain") || has("snow") || has("fog") || has("overcast")) return 0.8f;
    if (has("cloud")) return 0.45f;
    return 0;
}

SkyLook ComputeSkyLook(double solarTime, double hours, float overcast) {
    if (!std::isfinite(solarTime)) solarTime = 0.5;
    if (!std::isfinite(hours)) hours = 12;
    overcast = std::isfinite(overcast) ? std::clamp(overcast, 0.0f, 1.0f) : 0.0f;
    // sin of the sun's elevation; the solar time is (sin e + 1) / 2.
    float s = static_cast<float>(std::clamp(solarTime, 0.0, 1.0) * 2 - 1);
    float elevation = std::asin(s);
    double hourAngle = (hours - 12) / 24 * 2 * kPi + kSiteAzimuthOffset;
    // Toward the sun: east (+x) in the morning, south (-z) about noon, west later.
    float flat = std::cos(elevation);
    Vector3 toSun{static_cast<float>(-std::sin(hourAngle)) * flat, s,
                  static_cast<float>(-std::cos(hourAngle)) * flat};

    float day = Smooth(-0.08f, 0.3f, s);    // 0 at night, 1 with the sun well up
    float low = 1 - Smooth(0.0f, 0.35f, std::abs(s));  // 1 near the horizon

    SkyLook look;
    Color clearSky = Mix(kNoonSky, kDuskSky, low * 0.7f);
    Color daySky = Mix(clearSky, kOvercastSky, overcast);
    look.sky = Mix(kNightSky, daySky, day);

    if (s > 0) {
        look.lightDirection = Vector3{-toSun.x, -toSun.y, -toSun.z}.Normalized();
        Color sun = Mix(kNoonSun, kLowSun, low);
        look.lightColor = Scale(sun, Smooth(0.0f, 0.12f, s) * (1 - 0.65f * overcast));
    } else {
        // The moon opposite the sun, always a little above the horizon.
        Vector3 toMoon{-toSun.x, std::max(-toSun.y, 0.35f), -toSun.z};
        look.lightDirection = Vector3{-toMoon.x, -toMoon.y, -toMoon.z}.Normalized();
        look.lightColor = Scale(kMoon, 1 - 0.5f * overcast);
    }
    look.lightColor.a = 1;
    look.ambient = Mix(kNightAmbient, Mix(kDayAmbient, Scale(kDayAmbient, 1.1f), overcast), day);
    look.ambient.a = 1;
    return look;
}

SkyLook SkyLookOf(const engine::env::SkyTimeWeather& sky) {
    const auto& w = sky.Weather();
    float overcast = OvercastOf(w.Current().name);
    if (w.InTransition())
        overcast += (OvercastOf(w.Target().name) - overcast) * std::clamp(w.Blend(), 0.0f, 1.0f);
    return ComputeSkyLook(sky.Clock().SolarTime(), sky.Clock().TimeOfDay(), overcast);
}

void SkyLighting::LateUpdate() {
    if (!sky) return;
    auto* render = runtime().GetSystem<engine::render::RenderSystem>();
    if (!render) return;
    SkyLook look = SkyLookOf(*sky);
    render->keyLight().direction = look.lightDirection;
    render->keyLight().color = look.lightColor;
    render->keyLight().ambient = look.ambient;
    render->SetSkyColor(look.sky);
}

void SkyLighting::OnDestroy() {
    if (auto* render = runtime().GetSystem<engine::render::RenderSystem>()) {
        render->keyLight() = engine::render::KeyLight{};
        render->SetSkyColor(std::nullopt);
    }
}

}  // namespace Velmara3D::World::Environment
