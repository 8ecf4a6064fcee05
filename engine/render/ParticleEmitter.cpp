// SPDX-License-Identifier: MIT
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

namespace engine::render {

// Ages and moves the live particles, then releases new ones from a running debt of fractional
// particles, due_. Update feeds it the frame's delta, and Release draws the random start values
// from the emitter's own seed. Expiry runs before release, so freed places can be refilled in the
// same call, and a new particle first moves on the next one.
void ParticleEmitter::Simulate(float seconds) {
    // The negated comparison also rejects NaN.
    if (!(seconds >= 0) || !std::isfinite(seconds)) return;
    const size_t cap = static_cast<size_t>(std::max(maxParticles, 0));
    if (particles_.capacity() < cap) particles_.reserve(cap);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= lifetime) {
            p = particles_.back();  // order does not matter: swap out, no shifting
            particles_.pop_back();
            continue;
        }
        p.position = p.position + p.velocity * seconds;
        ++i;
    }
    if (!emitting || !(rate > 0) || !(lifetime > 0)) {
        // Dropping the debt keeps a paused emitter from carrying it into its restart.
        due_ = 0;
        return;
    }
    // At rate 200 and 0.016 s this adds 3.2: three are released and 0.2 carries over.
    due_ += rate * seconds;
    // A long frame releases at most one full store; the rest would die at once.
    due_ = std::min(due_, static_cast<float>(cap) + 1);
    while (due_ >= 1) {
        due_ -= 1;
        // The debt is paid even when the store is full, so no backlog builds up.
        if (particles_.size() < cap) Release();
    }
}

void ParticleEmitter::Clear() {
    particles_.clear();
    due_ = 0;
}

void ParticleEmitter::Update() { Simulate(static_cast<float>(runtime().time().deltaTime)); }

float ParticleEmitter::Random01() {
    // xorshift32: cheap, deterministic per emitter, good enough for scatter.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and below 1.
    return static_cast<float>(seed_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleEmitter::Release() {
    auto spread = [this](float extent) { return (Random01() - 0.5f) * extent; };
    Particle p;
    p.position = shapePosition + Vector3{spread(shapeSize.x), spread(shapeSize.y),
                                         spread(shapeSize.z)};
    // Doubling the extent turns the -0.5 to 0.5 spread into plus or minus the full jitter.
    p.velocity = velocity + Vector3{spread(2 * velocityJitter.x), spread(2 * velocityJitter.y),
                                    spread(2 * velocityJitter.z)};
    particles_.push_back(p);
}

}  // namespace engine::render
