// SPDX-License-Identifier: MIT
#pragma once
// The jump: started by the "Jump" button while the character stands on the
// ground, it sends the character up at `speed` and stops when the character
// lands again. Main thread only.

#include "engine/character/Ability.h"
#include "engine/core/Event.h"

namespace engine::character {

// Take-off speed (m/s): about 0.8 m high under 9.81 m/s².
inline constexpr float kJumpSpeedMetresPerSecond = 4.0f;

class Jump : public Ability {
  public:
    Jump();
    float speed = kJumpSpeedMetresPerSecond;

    bool CanStartAbility() override;

  protected:
    void AbilityStarted() override;
    void AbilityStopped() override;

  private:
    Subscription landing_;
};

}  // namespace engine::character
