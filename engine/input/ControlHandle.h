// SPDX-License-Identifier: MIT
#pragma once
// A control path of one device resolved to its storage, so that bindings do
// not look names up every frame. Only meaningful for the device that made it.

namespace engine::input {

struct ControlHandle {
    enum class Kind {
        Leaf,       // one stored control ("f", "leftStick/x", "leftTrigger")
        Vector,     // a 2-float vector made of two axes or four buttons ("leftStick", "dpad")
        Component,  // x or y of a vector made of four buttons ("dpad/x")
        HalfAxis,   // one direction of a vector made of two axes ("leftStick/up"), 0..1
    };
    enum class Direction { Up, Down, Left, Right };

    Kind kind = Kind::Leaf;
    int index = 0;      // leaf index for Leaf, vector index otherwise
    int component = 0;  // 0 = x, 1 = y (Component); a Direction (HalfAxis)
};

}  // namespace engine::input
