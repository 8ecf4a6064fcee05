// SPDX-License-Identifier: MIT
#pragma once
// The sound card through SDL2: an output device opened with a callback that
// runs on SDL's audio thread and mixes the voices (VoiceMixer) as 32-bit
// float stereo. The main thread's Submit leaves the new state in a pending
// slot under a mutex; the callback takes it at the start of its next buffer,
// mixes outside the lock, and publishes the voice positions that Poll reads.
// Which SDL driver is used follows SDL's own choice (SDL_AUDIODRIVER).

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceMixer.h"

namespace engine::audio {

class SdlAudioDevice : public AudioDevice {
  public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kBufferFrames = 1024;  // about 21 ms per callback

    // Opens the default output and starts it. Returns null (and puts SDL's
    // reason in `error` when given) when SDL has no usable audio device.
    static std::unique_ptr<SdlAudioDevice> Open(std::string* error = nullptr);
    ~SdlAudioDevice() override;

    const char* name() const override { return "sdl"; }
    int sampleRate() const override { return kSampleRate; }
    int channels() const override { return kChannels; }
    void Submit(const MixState& state) override;
    void Poll(double realDeltaSeconds, std::vector<VoiceReport>& out) override;

    // Number of buffers the callback has mixed so far (tests wait on it).
    long mixedBuffers() const;

  private:
    explicit SdlAudioDevice(unsigned deviceId);
    static void Callback(void* self, unsigned char* stream, int bytes);
    void Fill(float* out, size_t frames);

    unsigned deviceId_ = 0;
    VoiceMixer mixer_;  // audio thread only (after construction)
    mutable std::mutex mutex_;
    std::optional<MixState> pending_;   // guarded by mutex_
    std::vector<VoiceReport> reports_;  // guarded by mutex_
    long mixedBuffers_ = 0;             // guarded by mutex_
    MixState taken_;                    // audio thread only
    std::vector<VoiceReport> scratch_;  // audio thread only
};

}  // namespace engine::audio
