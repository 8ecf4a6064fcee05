// SPDX-License-Identifier: MIT
#include "src/drone/RandomForce.h"

#include "engine/core/Runtime.h"

#include <cmath>

namespace Tolvik::VavodIdudazore {

namespace {
constexpr float kMaxGustSeconds = 0.4f;
}

// Runs at the first step rather than at construction, so a seed set in between takes effect.
void RandomForce::Seed() {
    random_.seed(seed != 0 ? seed : std::random_device{}());
    seeded_ = true;
}

void RandomForce::FixedUpdate() { FixedStep(static_cast<float>(runtime().time().fixedDeltaTime)); }

void RandomForce::FixedStep(float dt) {
    if (!seeded_) Seed();
    t0 += dt;
    // Both times start at 0, so the first positive step draws a gust. At 0.02 s steps, a length of
    // 0.05 s holds for three steps.
    if (t0 > t) {
        t0 = 0;
        t = std::uniform_real_distribution<float>(0, kMaxGustSeconds)(random_);
        // The distribution needs its bounds in order, so a negative tempMax works like its
        // positive value.
        const float m = std::abs(tempMax);
        std::uniform_real_distribution<float> gust(-m, m);
        // Braces evaluate left to right, which fixes the draw order x, y, z for a given seed.
        tempDisturbing = {gust(random_), gust(random_), gust(random_)};
    }
    if (_rigidbody) _rigidbody->AddForce(tempDisturbing + wind);
}

}  // namespace Tolvik::VavodIdudazore
