// SPDX-License-Identifier: MIT
#pragma once
// The runtime's clocks, in seconds. The game clock runs at `timeScale` and its
// frame delta is capped at `maximumDeltaTime`; the real clock is unscaled.

#include <cstdint>

namespace engine {

struct Time {
    double time = 0;               // game clock at the start of this frame
    double deltaTime = 0;          // game seconds since the last frame (fixed delta inside a fixed step)
    double unscaledTime = 0;       // real seconds since the runtime started
    double unscaledDeltaTime = 0;  // real seconds since the last frame
    double fixedTime = 0;          // game clock of the last fixed step
    double fixedDeltaTime = 0.02;  // length of one fixed step
    double timeScale = 1;
    double maximumDeltaTime = 1.0 / 3.0;
    uint64_t frameCount = 0;       // frames started so far
    bool inFixedStep = false;
};

}  // namespace engine
