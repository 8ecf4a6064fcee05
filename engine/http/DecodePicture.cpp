// SPDX-License-Identifier: MIT
#include "engine/http/DecodePicture.h"

#include "engine/image/PictureCodec.h"

namespace engine::http {

// Applies the kMaxPictureSide limit to the shared image decoder, whose result and error text pass
// through unchanged.
std::optional<RgbaImage> DecodePicture(const void* data, std::size_t size, std::string* errorText) {
    return image::DecodePicture(data, size, kMaxPictureSide, errorText);
}

}  // namespace engine::http
