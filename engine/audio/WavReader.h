// SPDX-License-Identifier: MIT
#pragma once
// Reads RIFF/WAVE sound files held in memory: PCM 8-bit (unsigned), 16, 24
// and 32-bit (signed) integers and 32-bit float, plain or in the extensible
// format header, 1 to kMaxClipChannels channels. Every length in the file
// is checked against the bytes that are really there: a truncated file or a
// header that claims more than the file holds is an error, never an overread.
// Chunks other than "fmt " and "data" are skipped. Any thread.

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioLoadError.h"

namespace engine::audio {

// `name` becomes the clip's name.
AudioLoadResult ReadWav(std::span<const uint8_t> bytes, std::string name);

}  // namespace engine::audio
