// SPDX-License-Identifier: MIT
#pragma once
// The mixing itself: plays the voices of a MixState into an interleaved float
// buffer. Each voice is resampled by linear interpolation (pitch and clip
// rate against the output rate), scaled by its gain and summed into its bus;
// buses are summed children first into their parents, each through its
// high-pass and low-pass (one pole each) and its gain, and the output is
// scaled by the master gain and saturated to [-1, 1]. Gain changes ramp over
// one block (kMixBlockFrames) so they do not click.
//
// Owned by one device and used from one thread at a time (the audio
// callback's). Apply may allocate; Mix only when the bus count grows.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixState.h"

namespace engine::audio {

inline constexpr size_t kMixBlockFrames = 512;

class VoiceMixer {
  public:
    // `sampleRate` in hertz (> 0), `channels` 1..kMaxClipChannels.
    VoiceMixer(int sampleRate, int channels);

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    // Takes over a new state. A voice whose id is known keeps its own
    // position unless its seek generation changed; a new id starts at the
    // state's position. Voices and buses missing from `state` are dropped.
    // Out-of-range values are clamped (pitch to [kMinPitch, kMaxPitch], gains
    // to >= 0, NaN to silence); a bad bus index sends a voice to the output.
    void Apply(const MixState& state);

    // Writes `frames` frames (frames x channels() floats) to `out` and moves
    // the voices on.
    void Mix(float* out, size_t frames);

    // Moves the playing voices on by `seconds` of output without producing
    // sound (the null device's clock).
    void Advance(double seconds);

    // One entry per voice of the last Apply, in its order.
    void Report(std::vector<VoiceReport>& out) const;

  private:
    struct Voice {
        VoiceState state;
        double position = 0;
        float currentGain = 0;
        bool finished = false;
    };
    struct Bus {
        BusState state;
        std::vector<float> buffer;
        float currentGain = 0;
        std::array<float, kMaxClipChannels> lowpass{};
        std::array<float, kMaxClipChannels> highpassIn{};   // last input sample
        std::array<float, kMaxClipChannels> highpassOut{};  // last output sample
    };

    void MixBlock(float* out, size_t frames);
    void MixVoice(Voice& voice, float* target, size_t frames);
    void ProcessBus(Bus& bus, float* target, size_t frames);
    float LowpassCoefficient(float hertz) const;
    float HighpassCoefficient(float hertz) const;

    int sampleRate_;
    int channels_;
    std::vector<Voice> voices_;
    std::vector<Bus> buses_;
    std::vector<float> output_;
    float masterGain_ = 1;
    float currentMasterGain_ = 1;
};

}  // namespace engine::audio
