// SPDX-License-Identifier: MIT
#include "engine/audio/CreateAudioDevice.h"

#include <string>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine::audio {

// Chooses a backend from the run mode and builds it, with the null device standing in when SDL
// cannot open.
AudioDeviceKind DefaultAudioDeviceKind() {
    return Application::isBatchMode() ? AudioDeviceKind::Null : AudioDeviceKind::Sdl;
}

std::unique_ptr<AudioDevice> CreateAudioDevice(AudioDeviceKind kind) {
    if (kind == AudioDeviceKind::Sdl) {
        std::string error;
        if (auto device = SdlAudioDevice::Open(&error)) return device;
        Log::Warning("audio: no sound output (" + error + "); playing silently");
    }
    // Reached both for a Null request and after a failed open, so the caller gets a device either
    // way.
    return std::make_unique<NullAudioDevice>();
}

}  // namespace engine::audio
