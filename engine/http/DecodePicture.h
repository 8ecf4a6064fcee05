// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/http/RgbaImage.h"

namespace engine::http {

// Largest picture side accepted, in pixels. A few header bytes can claim a
// huge picture; the limit keeps one answer from allocating more than
// 4096 * 4096 * 4 bytes (64 MiB).
inline constexpr int kMaxPictureSide = 4096;

// Decodes a PNG or JPEG held in memory into RGBA8 (grey and RGB pictures get
// full alpha). Returns nothing for other formats, damaged data, or a side of
// 0 or above kMaxPictureSide; then *errorText (when given) says why.
// Keeps no state of its own; safe to call from any thread.
std::optional<RgbaImage> DecodePicture(const void* data, std::size_t size,
                                       std::string* errorText = nullptr);

}  // namespace engine::http
