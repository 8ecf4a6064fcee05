// SPDX-License-Identifier: MIT
#pragma once
// What an on-screen stick drives: a locomotion that takes its raw move input
// (x: right, y: forward, each -1..1, length at most 1) from code instead of
// from the devices. The value is held until set again; setting (0, 0) stops
// the move. Implemented by a component; main thread only.

#include "engine/math/Vector.h"

namespace engine::input {

class IMoveInputTarget {
  public:
    virtual ~IMoveInputTarget() = default;
    virtual void SetRawMoveInput(Vector2 move) = 0;
};

}  // namespace engine::input
