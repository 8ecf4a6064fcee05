// SPDX-License-Identifier: MIT
#include "engine/render/PictureFile.h"

#include <cstdio>

// Both single-file libraries are compiled here with internal linkage, so other
// areas that embed their own copies do not collide at link time.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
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

namespace engine::render {
namespace {
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}
}  // namespace

std::optional<Picture> LoadPicture(const std::filesystem::path& file, std::string* error) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(file.c_str(), &w, &h, &channels)) {
        Fail(error, "cannot read picture " + file.string());
        return std::nullopt;
    }
    if (w > kMaxPictureSide || h > kMaxPictureSide) {
        Fail(error, "picture too large: " + file.string());
        return std::nullopt;
    }
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Fail(error, "cannot decode picture " + file.string());
        return std::nullopt;
    }
    Picture p;
    p.width = w;
    p.height = h;
    p.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return p;
}

bool WritePng(const std::filesystem::path& file, const Picture& picture, std::string* error) {
    if (picture.empty() ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height * 4)
        return Fail(error, "no picture to write");
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    if (!stbi_write_png(tmp.c_str(), picture.width, picture.height, 4, picture.pixels.data(),
                        picture.width * 4))
        return Fail(error, "cannot write " + tmp.string());
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return Fail(error, "cannot write " + file.string());
    }
    return true;
}

}  // namespace engine::render
