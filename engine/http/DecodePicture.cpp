// SPDX-License-Identifier: MIT
#include "engine/http/DecodePicture.h"

#include <climits>
#include <cstring>

// The decoder is compiled here with internal linkage, so another area that
// embeds its own copy of the same single-file library does not collide.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine::http {

namespace {
void SetError(std::string* errorText, std::string text) {
    if (errorText) *errorText = std::move(text);
}
}  // namespace

std::optional<RgbaImage> DecodePicture(const void* data, std::size_t size, std::string* errorText) {
    if (!data || size == 0) {
        SetError(errorText, "empty picture data");
        return std::nullopt;
    }
    if (size > static_cast<std::size_t>(INT_MAX)) {
        SetError(errorText, "picture data too large");
        return std::nullopt;
    }
    const auto* bytes = static_cast<const stbi_uc*>(data);
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, length, &width, &height, &channels)) {
        SetError(errorText, "not a PNG or JPEG picture");
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        SetError(errorText, "picture size " + std::to_string(width) + "x" + std::to_string(height) +
                                " out of range");
        return std::nullopt;
    }
    stbi_uc* decoded = stbi_load_from_memory(bytes, length, &width, &height, &channels, 4);
    if (!decoded) {
        SetError(errorText, std::string("picture decode failed: ") + stbi_failure_reason());
        return std::nullopt;
    }
    RgbaImage image;
    image.width = width;
    image.height = height;
    const std::size_t byteCount = static_cast<std::size_t>(width) * height * 4;
    image.pixels.assign(decoded, decoded + byteCount);
    stbi_image_free(decoded);
    return image;
}

}  // namespace engine::http
