// SPDX-License-Identifier: MIT
#pragma once
// A CPU-simulated particle emitter for weather and spray: while `emitting`,
// it releases `rate` particles per second of game time at random points of a
// box (`shapeSize`, centred on `shapePosition` in world space), each moving
// at `velocity` plus a random part of up to ±`velocityJitter` per axis, and
// removes each one after `lifetime` seconds. Particles live in world space,
// so moving the shape (to follow a camera) leaves the ones already released
// where they are.
//
// Drawn by the render system, all emitters of a frame in one batch: a
// `Flake` is a round soft dot `size` metres across facing the camera; a
// `Streak` is a line `size` wide stretched back along its velocity by
// `streakSeconds` of travel (rain). Both are tinted by the scene's light.
//
// The particle store is reserved once for `maxParticles` (the cap on live
// particles; releases beyond it are dropped), so a frame allocates nothing.
// Simulation runs in Update with the frame's game delta; turning the
// component or its object off clears the particles. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine::render {

enum class ParticleShape { Flake, Streak };

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;  // seconds since release
};

class ParticleEmitter : public Component {
  public:
    static constexpr int kDefaultMaxParticles = 1000;

    Vector3 shapePosition{0, 0, 0};  // world space
    Vector3 shapeSize{10, 0, 10};    // metres; 0 on an axis releases on a plane
    float rate = 200;                // particles per second
    float lifetime = 2;              // seconds
    Vector3 velocity{0, -5, 0};      // metres per second
    Vector3 velocityJitter{0, 0, 0};
    float size = 0.05f;              // metres
    float streakSeconds = 0.04f;     // a streak's length in seconds of its travel
    Color color = Color::White();
    ParticleShape shape = ParticleShape::Flake;
    int maxParticles = kDefaultMaxParticles;
    bool emitting = true;

    const std::vector<Particle>& particles() const { return particles_; }

    // Moves every particle on by `seconds`, removes the expired ones, then
    // releases the new ones that fall due (whole particles; the fraction
    // carries to the next call). Negative or non-finite steps do nothing.
    void Simulate(float seconds);
    // Removes every particle (and the fraction due).
    void Clear();

    void Update() override;
    void OnDisable() override { Clear(); }

  private:
    float Random01();
    void Release();

    std::vector<Particle> particles_;
    float due_ = 0;
    uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace engine::render
