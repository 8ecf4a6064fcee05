// SPDX-License-Identifier: MIT
#pragma once
// Reads a sound file (RIFF/WAVE or Ogg Vorbis, told apart by their first
// bytes, not by the file name) into a clip named after the file's stem.
// Logs one warning line naming the file and the reason when it fails.
// Any thread (the log is thread-safe).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/audio/AudioLoadError.h"

namespace engine::audio {

AudioLoadResult LoadAudioClip(const std::filesystem::path& path);

// The same for bytes already in memory; `name` becomes the clip's name.
AudioLoadResult ReadAudioClip(std::span<const uint8_t> bytes, std::string name);

}  // namespace engine::audio
