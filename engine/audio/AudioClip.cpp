// SPDX-License-Identifier: MIT
#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine::audio {

// Checks decoded samples and wraps them in a shared, read-only clip. Create does the checking;
// this private constructor does none and just moves its arguments in.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int sampleRate, int channels,
                                                   std::vector<float> samples) {
    if (channels < 1 || channels > kMaxClipChannels) return nullptr;
    if (sampleRate < 1 || sampleRate > kMaxClipSampleRate) return nullptr;
    if (samples.empty() || samples.size() > kMaxClipSamples) return nullptr;
    // The channel count is at least 1 by now, so the remainder is defined. Seven stereo samples
    // leave 1 and are refused.
    if (samples.size() % static_cast<size_t>(channels) != 0) return nullptr;
    for (float& s : samples)
        if (!std::isfinite(s)) s = 0.0f;
    // std::make_shared could not reach the private constructor.
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

}  // namespace engine::audio
