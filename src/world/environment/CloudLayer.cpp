// SPDX-License-Identifier: MIT
#include "src/world/environment/CloudLayer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "src/world/environment/SkyLighting.h"

namespace Velmara3D::World::Environment {
namespace {

using engine::Vector3;

// Builds a fixed set of cloud clusters from one shared sphere mesh, then moves, hides and tints
// them each frame. CreateCloudLayer places the clusters and gives the layer its sky; LateUpdate
// reads travel speed and weather from that sky, and WrapCloud keeps each cluster inside the
// square. FogAdditionalController writes the travel speed, so the clouds depend on it to move.
constexpr int kCloudCount = 16;
constexpr float kCloudHeight = 260;  // metres: above every roof and the overview's line of sight

// Shifts by half a span, takes the remainder and shifts back, giving a value from -half up to but
// not including half. With span 1200, 610 becomes 1210, then 10, then -590. The span must be
// positive and finite, which WrapCloud checks.
float Wrap(float v, float span) {
    const float half = span / 2;
    v = std::fmod(v + half, span);
    // fmod keeps the sign of its input: -610 leaves -10 here, and adding 1200 leads to 590 instead
    // of -610.
    if (v < 0) v += span;
    return v - half;
}

// A fixed scatter so every client draws the same sky.
Vector3 CloudStart(int i) {
    const float a = static_cast<float>(i) * 2.39996f;  // golden angle
    // The square root spreads the clouds evenly over the area rather than crowding the centre.
    // Radii run from about 172 to 592 metres, inside the default half span of 600.
    const float r = 80 + 520 * std::sqrt((static_cast<float>(i) + 0.5f) / kCloudCount);
    return {std::cos(a) * r, kCloudHeight + static_cast<float>(i % 4) * 12, std::sin(a) * r};
}

// A low round puff (a unit sphere, few faces: clouds are soft anyway), shared by every puff.
std::shared_ptr<const engine::render::Mesh> PuffMesh() {
    static const std::shared_ptr<const engine::render::Mesh> kMesh = [] {
        constexpr int kRings = 8, kSegments = 14;
        constexpr float kPi = 3.14159265f;
        auto mesh = std::make_shared<engine::render::Mesh>();
        for (int r = 0; r <= kRings; ++r) {
            const float polar = kPi * static_cast<float>(r) / kRings;
            // The last column repeats the first one's position, so each ring has 15 vertices and
            // the row stride below is kSegments + 1.
            for (int s = 0; s <= kSegments; ++s) {
                const float az = 2 * kPi * static_cast<float>(s) / kSegments;
                Vector3 n{std::sin(polar) * std::cos(az), std::cos(polar),
                          std::sin(polar) * std::sin(az)};
                // A radius of 0.5 makes the mesh one unit wide, so a puff's local scale is its
                // full size in metres.
                mesh->positions.push_back(n * 0.5f);
                mesh->normals.push_back(n);
            }
        }
        for (int r = 0; r < kRings; ++r)
            for (int s = 0; s < kSegments; ++s) {
                const uint32_t a = static_cast<uint32_t>(r * (kSegments + 1) + s);
                // The vertex in the same column one ring further down: for r = 1, s = 2, a is 17
                // and b is 32.
                const uint32_t b = a + kSegments + 1;
                mesh->indices.insert(mesh->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
            }
        return std::shared_ptr<const engine::render::Mesh>(std::move(mesh));
    }();
    return kMesh;
}

void AddPuff(engine::Object& cloud, Vector3 at, Vector3 size) {
    engine::Object* o = engine::Object::Create("Puff", &cloud);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(size);
    auto* r = o->AddComponent<engine::render::MeshRenderer>();
    r->mesh = PuffMesh();
    r->material.lit = true;
}

}  // namespace

Vector3 WrapCloud(Vector3 position, Vector3 delta, float span) {
    Vector3 p = position + delta;
    // Written as a negation so that a NaN span is caught too; the position is then moved but not
    // wrapped.
    if (!(span > 0) || !std::isfinite(span)) return p;
    return {Wrap(p.x, span), p.y, Wrap(p.z, span)};
}

void CloudLayer::LateUpdate() {
    if (!sky) return;
    const float step = sky->CloudTravelSpeed() * kCloudMetresPerSpeedUnit;
    const Vector3 delta = direction * step;
    // Overcast from the sky's grey: 0 for a clear sky, about 1 under rain or fog.
    const auto& w = sky->Weather();
    float overcast = OvercastOf(w.Current().name);
    // Blending from clear (0) to full overcast (1) at 0.25 gives 0.25, hence 4 of 16 clouds and a
    // grey of about 0.89.
    if (w.InTransition())
        overcast += (OvercastOf(w.Target().name) - overcast) * std::clamp(w.Blend(), 0.0f, 1.0f);
    // A clear sky has none; a cloudy one about half; rain, snow and fog all of them.
    const int shown = static_cast<int>(std::lround(overcast * kCloudCount));
    const float grey = 1 - 0.45f * overcast;
    for (size_t i = 0; i < clouds.size(); ++i) {
        engine::Object* c = clouds[i];
        if (!c) continue;
        // Hidden clouds drift as well, so the pattern keeps its spacing when they show again.
        c->transform().SetLocalPosition(WrapCloud(c->transform().localPosition(), delta, span));
        const bool on = static_cast<int>(i) < shown;
        if (c->activeSelf() != on) c->SetActive(on);
        if (!on) continue;
        for (engine::render::MeshRenderer* r :
             c->GetComponentsInChildren<engine::render::MeshRenderer>())
            r->material.color = {grey, grey, grey * 1.02f, 1};
    }
}

CloudLayer* CreateCloudLayer(engine::Object* parent, const engine::env::SkyTimeWeather& sky) {
    engine::Object* root = engine::Object::Create("Clouds", parent);
    auto* layer = root->AddComponent<CloudLayer>();
    layer->sky = &sky;
    for (int i = 0; i < kCloudCount; ++i) {
        engine::Object* cloud = engine::Object::Create("Cloud " + std::to_string(i + 1), root);
        cloud->transform().SetLocalPosition(CloudStart(i));
        // Sizes cycle through 1, 1.3 and 1.6. Puff offsets are scaled by the same factor, so a
        // cluster keeps its shape.
        const float k = 1 + static_cast<float>(i % 3) * 0.3f;
        AddPuff(*cloud, {0, 0, 0}, Vector3{60, 18, 40} * k);
        AddPuff(*cloud, Vector3{28, -3, 8} * k, Vector3{44, 14, 32} * k);
        AddPuff(*cloud, Vector3{-26, -4, -6} * k, Vector3{40, 12, 30} * k);
        layer->clouds.push_back(cloud);
    }
    return layer;
}

}  // namespace Velmara3D::World::Environment
