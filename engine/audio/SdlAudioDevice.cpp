// SPDX-License-Identifier: MIT
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>
#include <exception>

#include "engine/core/Log.h"

namespace engine::audio {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // The device object must exist before the callback can run, so it is
    // made first and given the SDL device id afterwards.
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(0));
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware needs.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->deviceId_ = id;
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::SdlAudioDevice(unsigned deviceId)
    : deviceId_(deviceId), mixer_(kSampleRate, kChannels) {}

SdlAudioDevice::~SdlAudioDevice() {
    if (deviceId_ != 0) {
        SDL_CloseAudioDevice(deviceId_);  // waits for a running callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::Submit(const MixState& state) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = state;
}

void SdlAudioDevice::Poll(double, std::vector<VoiceReport>& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    out = reports_;
}

long SdlAudioDevice::mixedBuffers() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return mixedBuffers_;
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * kChannels);
    try {
        static_cast<SdlAudioDevice*>(self)->Fill(reinterpret_cast<float*>(stream), frames);
    } catch (const std::exception& e) {
        // Nothing may unwind into SDL's thread: this buffer stays silent.
        std::memset(stream, 0, static_cast<size_t>(bytes));
        Log::Exception("audio callback", e);
    }
}

void SdlAudioDevice::Fill(float* out, size_t frames) {
    bool fresh = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (pending_) {
            taken_ = std::move(*pending_);
            pending_.reset();
            fresh = true;
        }
    }
    if (fresh) mixer_.Apply(taken_);
    mixer_.Mix(out, frames);
    mixer_.Report(scratch_);
    std::lock_guard<std::mutex> lock(mutex_);
    reports_.swap(scratch_);
    ++mixedBuffers_;
}

}  // namespace engine::audio
