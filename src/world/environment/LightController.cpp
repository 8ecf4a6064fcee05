// SPDX-License-Identifier: MIT
#include "src/world/environment/LightController.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"

namespace Velmara3D::World::Environment {
namespace {

using engine::Object;
using engine::Vector3;
using engine::render::MeshRenderer;
using engine::render::PrimitiveType;

// Position and scale are local to `parent`, so CreateSiteLamps can give every lamp the same
// numbers measured from its foot. The renderer is returned rather than the object because the
// caller keeps working with the material, and can still reach the object through it.
MeshRenderer* AddPart(Object& parent, const char* name, PrimitiveType shape, Vector3 position,
                      Vector3 scale, engine::Color color) {
    Object* o = Object::Create(name, &parent);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = shape;
    r->material.color = color;
    return r;
}

// Both sides of the north-south avenue and the plaza around the origin.
constexpr Vector3 kLampPositions[] = {
    {-6, 0, -70}, {6, 0, -70}, {-6, 0, -55}, {6, 0, -55}, {-6, 0, -40}, {6, 0, -40},
    {-6, 0, -25}, {6, 0, -25}, {-6, 0, -10}, {6, 0, -10}, {-6, 0, 5},   {6, 0, 5},
};

constexpr float kPoleMetres = 4.5f;

}  // namespace

void Lamp::OnEnable() {
    if (head) head->SetEmissiveColor(glow);
    if (lightPool) lightPool->SetActive(true);
}

void Lamp::OnDisable() {
    if (head) head->SetEmissiveColor(engine::Color::Black());
    if (lightPool) lightPool->SetActive(false);
}

void LightController::OnEnable() {
    // Drops the deadline left from before the component was disabled, so the next Update checks
    // again at once.
    nextCheckTime_ = 0;
    UpdateAllLights();
}

void LightController::Update() {
    double now = runtime().time().time;
    if (now < nextCheckTime_) return;
    // Counted from now and not from the missed deadline, so a long frame leads to one check and
    // not to a burst of them.
    nextCheckTime_ = now + checkInterval;
    UpdateAllLights();
}

void LightController::UpdateAllLights() {
    // The component exists before CreateSiteLamps has given it a sky. Until then the lamps keep
    // their state.
    if (!sky) return;
    // Solar time is (sin of elevation + 1) / 2, so the default 0.45 means a sine of -0.1: the
    // lamps light when the sun is about 6 degrees below the horizon.
    const bool on = sky->Clock().SolarTime() <= solarTime;
    for (Lamp* lamp : lights)
        if (lamp) lamp->SetEnabled(on);
}

LightController* CreateSiteLamps(Object& parent, const engine::env::SkyTimeWeather& sky) {
    Object* root = Object::Create("Lamps", &parent);
    auto* controller = parent.AddComponent<LightController>();
    controller->sky = &sky;
    int n = 0;
    for (Vector3 p : kLampPositions) {
        Object* o = Object::Create("Lamp " + std::to_string(++n), root);
        o->transform().SetLocalPosition(p);
        AddPart(*o, "Pole", PrimitiveType::Cylinder, {0, kPoleMetres / 2, 0},
                {0.16f, kPoleMetres, 0.16f}, engine::Color::FromBytes(52, 55, 60));
        auto* lamp = o->AddComponent<Lamp>();
        lamp->head = AddPart(*o, "Head", PrimitiveType::Box, {0, kPoleMetres + 0.2f, 0},
                             {0.6f, 0.4f, 0.6f}, engine::Color::FromBytes(235, 230, 210));
        // The lit ground under the lamp: unlit, half transparent, warm.
        MeshRenderer* pool = AddPart(*o, "LightPool", PrimitiveType::Cylinder, {0, 0.06f, 0},
                                     {7, 0.02f, 7}, {1, 0.78f, 0.42f, 0.35f});
        pool->material.lit = false;
        lamp->lightPool = &pool->object();
        lamp->SetEnabled(false);
        controller->lights.push_back(lamp);
    }
    // The sky and the lamps were filled in after the controller was added, so this call is the
    // first that can set them all. Without it the lamps would stay dark until the next check.
    controller->UpdateAllLights();
    return controller;
}

}  // namespace Velmara3D::World::Environment
