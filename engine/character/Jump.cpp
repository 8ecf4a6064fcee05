// SPDX-License-Identifier: MIT
#include "engine/character/Jump.h"

#include "engine/character/CharacterLocomotion.h"
#include "engine/input/CharacterActionNames.h"

namespace engine::character {

Jump::Jump() { startButton = std::string(input::CharacterActionNames::kJump); }

bool Jump::CanStartAbility() {
    CharacterLocomotion* l = locomotion();
    return l && l->grounded() && !l->held();
}

void Jump::AbilityStarted() {
    CharacterLocomotion* l = locomotion();
    if (!l) return;
    l->Launch(speed);
    // The landing that ends the jump is the next time the ground is found.
    landing_ = l->onGrounded.Subscribe([this](bool grounded) {
        if (grounded)
            if (CharacterLocomotion* loco = locomotion()) loco->TryStopAbility(*this);
    });
}

void Jump::AbilityStopped() { landing_.Reset(); }

}  // namespace engine::character
