// SPDX-License-Identifier: MIT
#pragma once
// Reading pictures (PNG, JPEG) for sprites and decals, and writing
// PNG screenshots. Pictures larger than kMaxPictureSide on a side are refused.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/Picture.h"

namespace engine::render {

inline constexpr int kMaxPictureSide = 8192;  // pixels

// The decoded picture, or nullopt (with `error` set) when the file is missing,
// unreadable, not a picture or too large.
std::optional<Picture> LoadPicture(const std::filesystem::path& file, std::string* error = nullptr);
// Writes `picture` as a PNG (to a temporary file beside `file`, then renamed
// over it). Returns false, with `error` set, when it cannot be written.
bool WritePng(const std::filesystem::path& file, const Picture& picture,
              std::string* error = nullptr);

}  // namespace engine::render
