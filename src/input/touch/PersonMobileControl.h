// SPDX-License-Identifier: MIT
#pragma once
// Drives the walking person from an on-screen stick: every frame the
// locomotion's raw move input is the stick's value. `target` is the
// character's locomotion component (it must take move input from code:
// engine::input::IMoveInputTarget); without a target or a stick it does
// nothing. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/input/touch/OnScreenYoke.h"

class PersonMobileControl : public engine::Component {
  public:
    engine::Ref<engine::Component> target;
    engine::Ref<OnScreenYoke> movementStick;

    void Update() override;
};
