// SPDX-License-Identifier: MIT
#include "engine/audio/Playhead.h"

#include <cmath>

namespace engine::audio {

// Adds the step, then wraps or stops: 90 plus 30 in a 100-frame clip gives 20 when looping,
// otherwise 100 and true.
bool AdvancePlayhead(double& position, double frames, size_t length, bool loop) {
    const double len = static_cast<double>(length);
    position += frames;
    if (position < len) return false;
    if (!loop || len <= 0) {
        position = len;
        return true;
    }
    position = std::fmod(position, len);
    return false;
}

}  // namespace engine::audio
