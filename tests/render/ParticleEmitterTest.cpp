// SPDX-License-Identifier: MIT
#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

using namespace engine;
using namespace engine::render;

namespace {

// Steps an emitter by hand and reads back its particle list, so results follow from the summed
// step times and not from a clock. The fixture's numbers set the expectations: 10 particles a
// second that live 1 s, in a box 4 x 2 x 6 centred on (10, 20, 30). The Runtime is declared first
// so that it exists when Object::Create runs in the next initialiser.
struct Emitter : ::testing::Test {
    Runtime rt;
    ParticleEmitter* e = Object::Create("Rain")->AddComponent<ParticleEmitter>();
    void SetUp() override {
        e->shapePosition = {10, 20, 30};
        e->shapeSize = {4, 2, 6};
        e->velocity = {0, -5, 0};
        e->rate = 10;
        e->lifetime = 1;
        e->maxParticles = 100;
    }
};

}  // namespace

TEST_F(Emitter, ReleasesWholeParticlesAtItsRateInsideTheBoxAndMovesThem) {
    e->Simulate(0.05f);
    EXPECT_EQ(e->particles().size(), 0u) << "half a particle is carried, not released";
    e->Simulate(0.05f);
    ASSERT_EQ(e->particles().size(), 1u);
    for (int i = 0; i < 8; ++i) e->Simulate(0.05f);
    ASSERT_EQ(e->particles().size(), 5u);  // 10 per second for half a second
    const Particle first = e->particles()[0];
    // The first particle appears at the end of the second step and then ages through eight steps
    // of 0.05 s.
    EXPECT_NEAR(first.age, 0.4f, 1e-4);
    // Released inside the box, then 0.4 s at 5 m/s downward.
    EXPECT_LE(std::fabs(first.position.x - 10), 2.0f);
    EXPECT_LE(std::fabs(first.position.z - 30), 3.0f);
    // The box puts the start between y 19 and 21, and the fall takes off 2.
    EXPECT_NEAR(first.position.y, 20 - 2.0f, 1.0001f);
}

TEST_F(Emitter, ExpiresAfterItsLifetimeKeepsItsCapAndNeverGrowsItsStore) {
    e->rate = 1000;
    e->Simulate(0.01f);
    const Particle* store = e->particles().data();
    // At 1000 a second these 2.5 s would release 2500 particles without the cap.
    for (int i = 0; i < 50; ++i) e->Simulate(0.05f);
    EXPECT_EQ(e->particles().size(), 100u) << "the cap holds";
    EXPECT_EQ(e->particles().data(), store) << "reserved once, no reallocation";
    for (const Particle& p : e->particles()) EXPECT_LT(p.age, e->lifetime);

    e->emitting = false;
    e->Simulate(0.5f);
    EXPECT_GT(e->particles().size(), 0u) << "the ones in the air fall on";
    // With the 0.5 s above this makes 1.1 s without new releases, longer than the 1 s lifetime.
    e->Simulate(0.6f);
    EXPECT_EQ(e->particles().size(), 0u) << "all gone a lifetime later";
}

TEST_F(Emitter, IgnoresBadStepsAndClearsWhenSwitchedOff) {
    e->Simulate(0.5f);
    const size_t n = e->particles().size();
    ASSERT_GT(n, 0u);
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()}) {
        e->Simulate(bad);
        EXPECT_EQ(e->particles().size(), n) << bad;
    }
    e->object().SetActive(false);
    EXPECT_TRUE(e->particles().empty());
}
