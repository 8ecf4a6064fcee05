// SPDX-License-Identifier: MIT
#pragma once
// Decoding PNG and JPEG pictures into RGBA8 and writing PNG files. The side
// limit is the caller's: a few header bytes can claim a huge picture, so data
// from elsewhere gets a small limit. Keeps no state; safe on any thread.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/image/Picture.h"

namespace engine::image {

// The picture held in memory, or nullopt (with `error` set) for other
// formats, damaged data, or a side of 0 or above `maxSide`. Grey and RGB
// pictures get full alpha.
std::optional<Picture> DecodePicture(const void* data, std::size_t size, int maxSide,
                                     std::string* error = nullptr);
// The same for a file (missing or unreadable files included).
std::optional<Picture> LoadPicture(const std::filesystem::path& file, int maxSide, std::string* error = nullptr);
// Writes `picture` as a PNG (to a temporary file beside `file`, then renamed
// over it). Returns false, with `error` set, when it cannot be written.
bool WritePng(const std::filesystem::path& file, const Picture& picture, std::string* error = nullptr);

}  // namespace engine::image
