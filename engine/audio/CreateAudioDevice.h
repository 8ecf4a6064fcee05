// SPDX-License-Identifier: MIT
#pragma once
// Picks the audio backend. The server and the headless client have no
// listener, so they take the null device; the windowed client takes SDL's,
// and falls back to the null device (with one warning) when the machine has
// no usable sound output.

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine::audio {

enum class AudioDeviceKind { Null, Sdl };

// Null in batch mode (engine::Application::isBatchMode(): server, headless,
// tools), Sdl otherwise.
AudioDeviceKind DefaultAudioDeviceKind();

// Never null: an Sdl request that fails gives a NullAudioDevice and logs
// "audio: no sound output (<reason>); playing silently".
std::unique_ptr<AudioDevice> CreateAudioDevice(AudioDeviceKind kind);

}  // namespace engine::audio
