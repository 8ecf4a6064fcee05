// SPDX-License-Identifier: MIT
#pragma once
// The running water of a fountain: the jet's height and the ripple ring's
// width pulse with the game clock, so a running fountain is seen to move.
// Runs while its object is active (the fountain is on). Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FountainWater : public engine::Component {
  public:
    static constexpr float kPulsePerSecond = 1.6f;  // radians of the pulse per second

    engine::Ref<engine::Object> jet;     // scaled in height about its base
    engine::Ref<engine::Object> ripple;  // scaled in width
    float jetHeight = 1.6f;              // metres at rest
    float rippleWidth = 1;               // metres at rest
    float base = 0;                      // local height of the jet's foot, metres

    void Update() override;
};
