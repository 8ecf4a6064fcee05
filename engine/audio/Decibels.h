// SPDX-License-Identifier: MIT
#pragma once
// Conversions between decibels and linear gain for mixer volumes.

namespace engine::audio {

// At or below this level a volume is treated as silence (gain exactly 0).
inline constexpr float kSilenceDecibels = -80.0f;
// The loudest boost a mixer volume may give.
inline constexpr float kMaxDecibels = 20.0f;

// 10^(dB / 20): 0 dB gives 1, -6 dB about 0.5, kSilenceDecibels or less (and
// NaN) gives 0. Values above kMaxDecibels are treated as kMaxDecibels.
float DecibelsToGain(float decibels);
// The inverse: gain 1 gives 0 dB; 0 or less (and NaN) gives kSilenceDecibels;
// the result is clamped to [kSilenceDecibels, kMaxDecibels].
float GainToDecibels(float gain);

}  // namespace engine::audio
