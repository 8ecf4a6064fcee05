// SPDX-License-Identifier: MIT
#pragma once
// Gusts and a constant wind on the drone's body. Each fixed step a force of
// the current gust plus `wind` (newtons, world axes) is added; a gust lasts a
// uniform 0 to 0.4 s and each of its components is uniform in
// [-tempMax, tempMax]. Draws come from its own generator; a non-zero `seed`
// repeats them. Only the owner's copy runs it (a replica is kinematic).
// Main thread only.

#include <cstdint>
#include <memory>
#include <random>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "src/drone/DroneBody.h"

namespace Tolvik::VavodIdudazore {

class RandomForce : public engine::Component {
  public:
    std::shared_ptr<DroneBody> _rigidbody;
    engine::Vector3 tempDisturbing;
    float tempMax = 0;
    engine::Vector3 wind;
    float t0 = 0;  // time since the last gust began
    float t = 0;   // length of the current gust
    // Read at the first draw; 0: a different sequence each run.
    uint32_t seed = 0;

    void FixedStep(float dt);

    void FixedUpdate() override;

  private:
    void Seed();
    std::mt19937 random_;
    bool seeded_ = false;
};

}  // namespace Tolvik::VavodIdudazore
