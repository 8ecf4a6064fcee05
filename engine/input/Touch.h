// SPDX-License-Identifier: MIT
#pragma once
// One finger on a touchscreen as the current frame sees it.

#include "engine/math/Vector.h"

namespace engine::input {

// Began: went down this frame. Moved / Stationary: down, moved or not this
// frame. Ended / Canceled: lifted (or lost) this frame; gone next frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;    // the platform's finger id, unique while the finger is down
    int slot = 0;  // "touch<slot>" in binding paths, the lowest free at Began
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;  // pixels, origin lower left, y up
    Vector2 delta;     // pixels moved this frame
    Vector2 startPosition;
    double startTime = 0;  // real-clock seconds of the frame it began in

    bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

}  // namespace engine::input
