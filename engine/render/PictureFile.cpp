// SPDX-License-Identifier: MIT
#include "engine/render/PictureFile.h"

#include "engine/image/PictureCodec.h"

namespace engine::render {

// Forwards picture reading and writing to the image library, adding the side limit on loading;
// WritePng applies no such limit here.
std::optional<Picture> LoadPicture(const std::filesystem::path& file, std::string* error) {
    return image::LoadPicture(file, kMaxPictureSide, error);
}

bool WritePng(const std::filesystem::path& file, const Picture& picture, std::string* error) {
    return image::WritePng(file, picture, error);
}

}  // namespace engine::render
