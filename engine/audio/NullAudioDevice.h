// SPDX-License-Identifier: MIT
#pragma once
// The backend of the server and of tests: plays nothing, but moves every
// playing voice on by the real frame time given to Poll, so a source's
// isPlaying and time behave as with a sound card (end of a clip, loops,
// pitch). Deterministic: the positions follow only the Poll times.

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceMixer.h"

namespace engine::audio {

class NullAudioDevice : public AudioDevice {
  public:
    static constexpr int kSampleRate = 48000;

    NullAudioDevice() : mixer_(kSampleRate, 2) {}

    const char* name() const override { return "null"; }
    int sampleRate() const override { return kSampleRate; }
    int channels() const override { return 2; }
    void Submit(const MixState& state) override { mixer_.Apply(state); }
    void Poll(double realDeltaSeconds, std::vector<VoiceReport>& out) override {
        mixer_.Advance(realDeltaSeconds);
        mixer_.Report(out);
    }

  private:
    VoiceMixer mixer_;
};

}  // namespace engine::audio
