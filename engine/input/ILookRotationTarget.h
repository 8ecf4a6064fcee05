// SPDX-License-Identifier: MIT
#pragma once
// What a look panel turns: a camera controller that takes look input from
// code, in the units of the look axes ("Mouse X" / "Mouse Y"): horizontal
// positive turns right, vertical positive turns up. Each call adds one turn.
// Implemented by a component on the camera's object; main thread only.

namespace engine::input {

class ILookRotationTarget {
  public:
    virtual ~ILookRotationTarget() = default;
    virtual void RotateLook(float horizontal, float vertical) = 0;
};

}  // namespace engine::input
