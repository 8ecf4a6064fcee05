// SPDX-License-Identifier: MIT
#include "src/world/environment/WeatherEffects.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/render/Decal.h"
#include "engine/render/ParticleEmitter.h"
#include "src/world/environment/CloudLayer.h"
#include "src/world/environment/EffectTracker.h"
#include "src/world/environment/FlareController.h"
#include "src/world/environment/FogAdditionalController.h"
#include "src/world/environment/SunFlare.h"
#include "src/world/environment/WeatherAdditionalController.h"

namespace Velmara3D::World::Environment {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector3;
using engine::render::Decal;
using engine::render::ParticleEmitter;
using engine::render::ParticleShape;

// The weather decals cover the whole ground (300 m square) and every roof.
constexpr float kSiteSpanMetres = 320;
constexpr float kDecalTopMetres = 75, kDecalBottomMetres = -5;
// Surfaces up to about 50 degrees off level take snow and water; walls stay bare.
constexpr float kLevelSurfaces = 0.64f;

int IndexOfType(const engine::env::SkyTimeWeather& sky, const char* name) {
    return sky.Weather().IndexOf(engine::env::WeatherType{name});
}

ParticleEmitter* AddEmitter(Object& parent, const char* name, Vector3 trackOffset) {
    Object* o = Object::Create(name, &parent);
    auto* e = o->AddComponent<ParticleEmitter>();
    e->emitting = false;
    o->AddComponent<EffectTracker>()->offset = trackOffset;
    return e;
}

ParticleEmitter* CreateRain(Object& parent) {
    // Released in a box above and around the viewer, gone 1.4 s and 22 m later.
    ParticleEmitter* e = AddEmitter(parent, "Rain", {0, 5, 0});
    e->shape = ParticleShape::Streak;
    e->shapeSize = {36, 24, 36};
    e->velocity = {1.2f, -16, 0.6f};
    e->velocityJitter = {0.3f, 1.5f, 0.3f};
    e->lifetime = 1.4f;
    e->maxParticles = kRainParticles;
    e->rate = static_cast<float>(kRainParticles) / e->lifetime;
    e->size = 0.04f;
    e->streakSeconds = 0.06f;
    e->color = {0.78f, 0.84f, 0.95f, 0.6f};
    return e;
}

ParticleEmitter* CreateSnow(Object& parent) {
    ParticleEmitter* e = AddEmitter(parent, "Snow", {0, 3, 0});
    e->shape = ParticleShape::Flake;
    e->shapeSize = {34, 12, 34};
    e->velocity = {0.4f, -1.6f, 0.25f};
    e->velocityJitter = {0.5f, 0.35f, 0.5f};
    e->lifetime = 5;
    e->maxParticles = kSnowParticles;
    e->rate = static_cast<float>(kSnowParticles) / e->lifetime;
    e->size = 0.16f;
    e->color = {1, 1, 1, 0.95f};
    return e;
}

Decal* CreateGroundDecal(Object& parent, const char* name, Color color) {
    Object* o = Object::Create(name, &parent);
    o->transform().SetPosition({0, (kDecalTopMetres + kDecalBottomMetres) / 2, 0});
    o->transform().SetEulerAngles({90, 0, 0});  // projects straight down
    auto* d = o->AddComponent<Decal>();
    d->size = {kSiteSpanMetres, kSiteSpanMetres};
    d->depth = kDecalTopMetres - kDecalBottomMetres;
    d->color = color;
    d->lit = true;
    d->skipsSheltered = true;  // no puddles or snow inside the buildings
    d->facingLimit = kLevelSurfaces;
    d->SetFadeFactor(0);
    o->SetActive(false);
    return d;
}

}  // namespace

WeatherAdditionalController* CreateWeatherEffects(Object& skyObject,
                                                  engine::env::SkyTimeWeather& sky) {
    Object* root = Object::Create("Weather");
    auto* weather = root->AddComponent<WeatherAdditionalController>();
    weather->environmentManager = &sky;
    weather->rainIndex = IndexOfType(sky, "Rain");
    weather->snowIndex = IndexOfType(sky, "Snow");
    // Puddles dry and snow melts within about ten seconds, so a change of
    // weather reads at once to someone trying the weather window.
    weather->rainPuddleAccumulationSpeed = 0.1f;
    weather->rainPuddleFadeSpeed = 0.08f;
    weather->snowAccumulationSpeed = 0.08f;
    weather->snowFadeSpeed = 0.1f;
    for (const char* name : {"Clear", "Cloudy"})
        if (int i = IndexOfType(sky, name); i >= 0) weather->allowFlareWeather.push_back(i);
    // Wet ground: darker and a little blue, the sheen of water on stone and grass.
    weather->rainDecal = engine::Ref<Decal>(
        CreateGroundDecal(*root, "RainPuddles", {0.06f, 0.08f, 0.12f, 0.5f}));
    // Snow throws back more of the grey daylight than grass or paving does:
    // its colour is brighter than white so that it reads white under clouds.
    weather->snowDecal =
        engine::Ref<Decal>(CreateGroundDecal(*root, "SnowCover", {1.25f, 1.27f, 1.33f, 0.95f}));
    weather->rainParticles = engine::Ref<ParticleEmitter>(CreateRain(*root));
    weather->snowParticles = engine::Ref<ParticleEmitter>(CreateSnow(*root));

    auto* flare = skyObject.AddComponent<FlareController>();
    flare->environmentManager = &sky;
    flare->flareObject = engine::Ref<Object>(CreateSunFlare(sky));
    weather->flareController = engine::Ref<FlareController>(flare);

    auto* fog = skyObject.AddComponent<FogAdditionalController>();
    fog->environmentManager = &sky;
    fog->weatherAdditionalController = weather;
    CreateCloudLayer(root, sky);
    return weather;
}

}  // namespace Velmara3D::World::Environment
