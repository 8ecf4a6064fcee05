// SPDX-License-Identifier: MIT
#pragma once
// The person's ability while it flies the drone: when it starts, the person
// takes the remote control (a prop of `droneRcPropId` on the character
// body's AnimationPropSyncer); when it stops, the remote control goes
// `droneRcDestroyDelay` seconds later, so every peer still shows it while
// the person lowers it. The id to remove is taken when the ability stops: a
// restart within the delay keeps its new remote control. Main thread only.

#include <string>

#include "engine/character/Ability.h"
#include "engine/core/Ref.h"
#include "src/modes/Props/AnimationPropSyncer.h"

namespace Velmara3D::Modes::PersonViewMode {

class DroneControlAbility : public engine::character::Ability {
  public:
    static constexpr float kDefaultDestroyDelaySeconds = 1;

    std::string droneRcPropId = "drone-rc";
    float droneRcDestroyDelay = kDefaultDestroyDelaySeconds;  // seconds
    int _droneRcInstanceId = -1;
    // The character body's prop list; found on this object or below when unset.
    engine::Ref<AnimationPropSyncer> propSyncer;

  protected:
    void AbilityStarted() override;
    void AbilityStopped() override;

  private:
    AnimationPropSyncer* Syncer();
};

}  // namespace Velmara3D::Modes::PersonViewMode
