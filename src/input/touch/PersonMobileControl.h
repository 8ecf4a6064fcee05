// SPDX-License-Identifier: MIT
#pragma once
// Drives the walking person from an on-screen stick: every frame the
// locomotion's raw move input is the stick's value. It writes in LateUpdate,
// after the character's own input handler has written the keys' value in
// Update, so the stick is what the next fixed step walks by. `target` is the
// character's locomotion; when none was given it drives the character that
// the main camera's controller views (the local player's, once the person
// view has one). Without a stick or a character it does nothing. Main thread
// only.

#include "engine/character/CharacterLocomotion.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/input/touch/OnScreenYoke.h"

class PersonMobileControl : public engine::Component {
  public:
    engine::Ref<engine::character::CharacterLocomotion> target;
    engine::Ref<OnScreenYoke> movementStick;

    void LateUpdate() override;

  private:
    engine::character::CharacterLocomotion* Target();
};
