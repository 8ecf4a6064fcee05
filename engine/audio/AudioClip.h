// SPDX-License-Identifier: MIT
#pragma once
// A decoded sound: interleaved float PCM frames (nominally -1..1), its sample
// rate and channel count. Immutable once made, so the main thread and the
// audio thread share one clip through std::shared_ptr<const AudioClip>
// without locks. Clips are made by the readers (ReadWav, ReadOggVorbis,
// LoadAudioClip) or from samples with Create.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

// Limits every clip keeps; a file outside them is refused, not truncated.
inline constexpr int kMaxClipChannels = 8;
inline constexpr int kMaxClipSampleRate = 384000;            // hertz
inline constexpr size_t kMaxClipSamples = size_t{64} << 20;  // frames x channels (256 MB of floats)

class AudioClip {
  public:
    // Returns null when `channels` or `sampleRate` are out of the limits above,
    // `samples` is empty, too long, or not a whole number of frames.
    // Non-finite samples are replaced by 0.
    static std::shared_ptr<const AudioClip> Create(std::string name, int sampleRate, int channels,
                                                   std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }  // frames per second
    int channels() const { return channels_; }
    size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
    // Length in seconds.
    double length() const { return static_cast<double>(frames()) / sampleRate_; }
    // Interleaved: frame f, channel c is samples()[f * channels() + c].
    const std::vector<float>& samples() const { return samples_; }

  private:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace engine::audio
