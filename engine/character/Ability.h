// SPDX-License-Identifier: MIT
#pragma once
// Base of the character's abilities: components on the character's object
// that the locomotion starts and stops by type
// (CharacterLocomotion::TryStartAbility<T>). An ability is active from a
// successful start until a successful stop (or until it is disabled or
// destroyed, which stops it). A subclass overrides the hooks; the
// locomotion's own handling (the active flag, its events) runs first, then
// AbilityStarted / AbilityStopped. Main thread only.

#include <string>

#include "engine/core/Component.h"

namespace engine::character {

class CharacterLocomotion;

class Ability : public Component {
  public:
    // The input button that starts the ability when it goes down (the
    // locomotion handler reads it); empty: started by code only. With
    // `stopOnRelease` the button's release stops it.
    std::string startButton;
    bool stopOnRelease = false;

    bool isActive() const { return active_; }
    // The locomotion on this object (or its parents), or null.
    CharacterLocomotion* locomotion() const;

    // Whether the ability may start / stop now; default yes (a disabled
    // ability never starts).
    virtual bool CanStartAbility() { return true; }
    virtual bool CanStopAbility() { return true; }

    void OnDisable() override;

  protected:
    virtual void AbilityStarted() {}
    virtual void AbilityStopped() {}

  private:
    friend class CharacterLocomotion;
    bool active_ = false;
};

}  // namespace engine::character
