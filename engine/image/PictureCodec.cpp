// SPDX-License-Identifier: MIT
#include "engine/image/PictureCodec.h"

#include <climits>

#include "engine/core/Files.h"

// The single-file libraries are compiled here with internal linkage, so another
// area that embeds its own copy does not collide at link time.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine::image {
namespace {
// Converts between encoded picture data and RGBA8 pixels through the stb libraries. LoadPicture
// reads a file and passes its bytes to DecodePicture, while WritePng encodes into memory before
// anything reaches the disk. Failures are reported through this helper, which tolerates a null
// error pointer and returns false so that a bool function can return its result directly.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}
}  // namespace

Color Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Black();
    // Four bytes per pixel, row by row: with width 10, the point (3, 2) starts at byte (2 * 10 +
    // 3) * 4 = 92. The cast keeps the product from overflowing int.
    const uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

std::optional<Picture> DecodePicture(const void* data, std::size_t size, int maxSide, std::string* error) {
    if (!data || size == 0) {
        Fail(error, "empty picture data");
        return std::nullopt;
    }
    // stb takes the length as an int, so a larger size would be mangled by the cast below.
    if (size > static_cast<std::size_t>(INT_MAX)) {
        Fail(error, "picture data too large");
        return std::nullopt;
    }
    const auto* bytes = static_cast<const stbi_uc*>(data);
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    // Reads only the header, so the side limit is enforced before the decoder allocates memory for
    // the pixels.
    if (!stbi_info_from_memory(bytes, length, &width, &height, &channels)) {
        Fail(error, "not a PNG or JPEG picture");
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        Fail(error, "picture size " + std::to_string(width) + "x" + std::to_string(height) + " out of range");
        return std::nullopt;
    }
    // The final 4 asks for RGBA output whatever the source holds; channels still receives the
    // source's own count.
    stbi_uc* decoded = stbi_load_from_memory(bytes, length, &width, &height, &channels, 4);
    if (!decoded) {
        Fail(error, std::string("picture decode failed: ") + stbi_failure_reason());
        return std::nullopt;
    }
    Picture picture;
    picture.width = width;
    picture.height = height;
    // Copies the pixels, 2 x 3 giving 24 bytes, because the buffer belongs to stb and is freed
    // next.
    picture.pixels.assign(decoded, decoded + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(decoded);
    return picture;
}

std::optional<Picture> LoadPicture(const std::filesystem::path& file, int maxSide, std::string* error) {
    auto bytes = ReadFile(file);
    if (!bytes) {
        Fail(error, "cannot read picture " + file.string());
        return std::nullopt;
    }
    // A local text is used so that the file name can be added after the decoder's reason.
    std::string why;
    auto picture = DecodePicture(bytes->data(), bytes->size(), maxSide, &why);
    if (!picture) Fail(error, why + ": " + file.string());
    return picture;
}

namespace {
void AppendBytes(void* context, void* data, int size) {
    // Appending keeps the output whole however many pieces the encoder hands over.
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}
}  // namespace

bool WritePng(const std::filesystem::path& file, const Picture& picture, std::string* error) {
    // The byte count must match the sides exactly, or the encoder would read past the end of the
    // pixels.
    if (picture.empty() || picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height * 4)
        return Fail(error, "no picture to write");
    std::string png;
    // The last argument is the row stride in bytes; rows have no padding, so it is width * 4.
    if (!stbi_write_png_to_func(AppendBytes, &png, picture.width, picture.height, 4, picture.pixels.data(),
                                picture.width * 4))
        return Fail(error, "cannot encode " + file.string());
    if (!WriteFileAtomic(file, png)) return Fail(error, "cannot write " + file.string());
    return true;
}

}  // namespace engine::image
