// SPDX-License-Identifier: MIT
#pragma once
// Where sound goes: the interface every audio backend implements. The audio
// system calls it from the main thread only; a backend that mixes on a
// thread of its own (SdlAudioDevice) hands the state over under its lock.

#include <vector>

#include "engine/audio/MixState.h"

namespace engine::audio {

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // A short name for logs ("null", "sdl").
    virtual const char* name() const = 0;
    // Output frames per second and channels.
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;

    // Replaces what is playing by `state` (see VoiceMixer::Apply for how
    // positions carry over).
    virtual void Submit(const MixState& state) = 0;

    // Called once per frame with the real time since the last call (seconds).
    // Fills `out` with where the voices of the last Submit are; a voice the
    // device has not taken over yet may be missing.
    virtual void Poll(double realDeltaSeconds, std::vector<VoiceReport>& out) = 0;
};

}  // namespace engine::audio
