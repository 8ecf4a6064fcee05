// SPDX-License-Identifier: MIT
#include "engine/render/Picture.h"

#include <cstddef>

namespace engine::render {

// Reads one pixel, with coordinates outside the picture giving black instead of an error.
Color Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Black();
    // At width 10, pixel (3, 2) starts at byte (20 + 3) * 4 = 92.
    const uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

}  // namespace engine::render
