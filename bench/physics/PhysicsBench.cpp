// SPDX-License-Identifier: MIT
// One fixed step of the main scene's physics with N people walking on the
// shipped site: the site's colliders as the main scene builds them, N
// characters spread over the central square and the avenue, each walking
// with a wish that turns slowly (so they meet walls, fountains, roads and
// each other's paths). A step is the runtime's whole fixed step: every
// character's collide-and-slide, then the world's step.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/character/CharacterLocomotion.h"
#include "engine/character/CreateCharacter.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/world/site/CreateSite.h"
#include "src/world/site/CreateSitePhysics.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::character::CharacterLocomotion;

constexpr double kFixedStep = 0.02;

struct WalkingSite {
    engine::Runtime rt;
    engine::physics::PhysicsWorld* world = nullptr;
    std::vector<CharacterLocomotion*> people;
    double time = 0;

    explicit WalkingSite(int count) {
        engine::Object* site =
            Velmara3D::World::CreateSite(nullptr, std::string(VELMARA_SOURCE_DIR) + "/assets/site/site.json");
        world = &Velmara3D::World::CreateSitePhysics(rt, *rt.activeScene(), site, false);
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        for (int i = 0; i < count; ++i) {
            engine::character::CharacterOptions o;
            o.name = "Person " + std::to_string(i);
            o.position = {-27.0f + 6.0f * static_cast<float>(i % side), 0.2f,
                          -27.0f + 6.0f * static_cast<float>(i / side)};
            o.yawDegrees = static_cast<float>((i * 47) % 360);
            o.withCamera = false;
            people.push_back(engine::character::CreateCharacter(nullptr, o)->GetComponent<CharacterLocomotion>());
        }
        for (int i = 0; i < 50; ++i) Step();  // settle on the ground
    }
    void Step() {
        for (size_t i = 0; i < people.size(); ++i) {
            const float a = static_cast<float>(time * 0.4 + static_cast<double>(i));
            people[i]->rawInputVector = {std::sin(a), std::cos(a)};
        }
        rt.Step(kFixedStep);
        time += kFixedStep;
    }
};

void BM_SitePhysicsStep(benchmark::State& state) {
    WalkingSite site(static_cast<int>(state.range(0)));
    const uint64_t before = site.world->stepCount();
    double walked = 0;  // metres, all people together
    for (auto _ : state) {
        site.Step();
        for (auto* p : site.people) walked += p->horizontalSpeed() * kFixedStep;  // a few ns each
    }
    if (site.world->stepCount() - before != static_cast<uint64_t>(state.iterations()))
        state.SkipWithError("the runtime did not run one physics step per frame");
    // The average person's speed, as a check that they walk (2 m/s when nothing is in the way).
    const double seconds = static_cast<double>(state.iterations()) * kFixedStep;
    state.counters["walk_m_per_s"] =
        walked / (seconds * static_cast<double>(std::max<size_t>(1, site.people.size())));
    state.counters["people"] = static_cast<double>(state.range(0));
    state.counters["colliders"] = static_cast<double>(site.world->colliderCount());
}
BENCHMARK(BM_SitePhysicsStep)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One view ray (the interaction probe's) across the site, 4 m long, and a
// long one across the square.
void BM_SiteRaycast(benchmark::State& state) {
    WalkingSite site(0);
    const float length = static_cast<float>(state.range(0));
    float x = -20;
    for (auto _ : state) {
        auto hit = site.world->Raycast({x, 1.6f, -20}, {0.3f, -0.1f, 1}, length);
        benchmark::DoNotOptimize(hit);
        x = x > 20 ? -20 : x + 0.37f;
    }
}
BENCHMARK(BM_SiteRaycast)->Arg(4)->Arg(200);

}  // namespace
