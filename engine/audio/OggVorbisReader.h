// SPDX-License-Identifier: MIT
#pragma once
// Decodes an Ogg Vorbis stream held in memory to a clip, through the
// stb_vorbis decoder of the system's stb library. Decoding stops with
// TooLong at kMaxClipSamples samples, so a stream that claims or holds more
// never makes the clip grow past the limit. Any thread.

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioLoadError.h"

namespace engine::audio {

AudioLoadResult ReadOggVorbis(std::span<const uint8_t> bytes, std::string name);

}  // namespace engine::audio
