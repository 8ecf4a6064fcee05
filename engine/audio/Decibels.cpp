// SPDX-License-Identifier: MIT
#include "engine/audio/Decibels.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

// Converts between decibels and linear gain under the same limits both ways: 26 dB is cut to 20
// and gives a gain of 10.
float DecibelsToGain(float decibels) {
    if (!(decibels > kSilenceDecibels)) return 0.0f;  // also NaN
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

float GainToDecibels(float gain) {
    if (!(gain > 0.0f)) return kSilenceDecibels;
    return std::clamp(20.0f * std::log10(gain), kSilenceDecibels, kMaxDecibels);
}

}  // namespace engine::audio
