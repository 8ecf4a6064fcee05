// SPDX-License-Identifier: MIT
#include "src/input/touch/PersonMobileControl.h"

#include "engine/input/IMoveInputTarget.h"

void PersonMobileControl::Update() {
    auto* locomotion = dynamic_cast<engine::input::IMoveInputTarget*>(target.get());
    const OnScreenYoke* stick = movementStick.get();
    if (locomotion && stick) locomotion->SetRawMoveInput(stick->inputValue);
}
