// SPDX-License-Identifier: MIT
#pragma once
// Moving a play position through a clip, shared by the mixer and the null
// device so both end and wrap clips the same way.

#include <cstddef>

namespace engine::audio {

// Moves `position` (clip frames, in [0, length)) on by `frames` (>= 0).
// A looping clip wraps around (any number of times); a non-looping one stops
// at `length` and the result is true: the clip has finished.
bool AdvancePlayhead(double& position, double frames, size_t length, bool loop);

}  // namespace engine::audio
