// SPDX-License-Identifier: MIT
#pragma once
// Where a character looks from and toward: the origin and direction of its
// view ray (the interaction probe, placing things). The camera controller is
// the look source of the character it views; without one, the character's
// eyes are (CharacterLocomotion::LookPosition / LookDirection).

#include "engine/math/Vector.h"

namespace engine::character {

class LookSource {
  public:
    virtual ~LookSource() = default;
    // World position of the view's origin (metres).
    virtual Vector3 LookPosition() const = 0;
    // World direction of the view; unit length, or zero when there is none.
    virtual Vector3 LookDirection() const = 0;
};

}  // namespace engine::character
