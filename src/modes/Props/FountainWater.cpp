// SPDX-License-Identifier: MIT
#include "src/modes/Props/FountainWater.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

// Scales the jet and the ripple from sines of one shared phase, so the motion follows the clock
// and keeps no state between frames.
void FountainWater::Update() {
    const float phase = static_cast<float>(runtime().time().time) * kPulsePerSecond;
    if (engine::Object* j = jet.get()) {
        engine::Vector3 s = j->transform().localScale();
        const float h = jetHeight * (1 + 0.25f * std::sin(phase * 3));
        j->transform().SetLocalScale({s.x, h, s.z});
        engine::Vector3 p = j->transform().localPosition();
        // Raising the centre by h / 2 keeps the foot at base: with the default height, h runs from
        // 1.2 to 2.0.
        j->transform().SetLocalPosition({p.x, base + h / 2, p.z});
    }
    if (engine::Object* r = ripple.get()) {
        engine::Vector3 s = r->transform().localScale();
        // The factor runs from 0.6 to 1, so rippleWidth is the widest the ring gets.
        const float w = rippleWidth * (0.6f + 0.4f * (0.5f + 0.5f * std::sin(phase)));
        r->transform().SetLocalScale({w, s.y, w});
    }
}
