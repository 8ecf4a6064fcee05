// SPDX-License-Identifier: MIT
#include "engine/render/AntialiasingMode.h"

#include <algorithm>

namespace engine::render {

// Picks a sample count for the mode, then caps it at the context's limit.
int SamplesForAntialiasing(AntialiasingMode mode, int maxSamples) {
    int wanted = 0;
    switch (mode) {
        case AntialiasingMode::None:
            wanted = 0;
            break;
        case AntialiasingMode::FastApproximate:
            wanted = 2;
            break;
        case AntialiasingMode::Temporal:
        case AntialiasingMode::SubpixelMorphological:
            wanted = 4;
            break;
    }
    int samples = std::min(wanted, maxSamples);
    // One sample smooths nothing, so a limit of 1 turns 4 wanted samples into 0, meaning off.
    return samples < 2 ? 0 : samples;
}

}  // namespace engine::render
