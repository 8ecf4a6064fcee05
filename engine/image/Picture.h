// SPDX-License-Identifier: MIT
#pragma once
// A picture in memory: 8-bit red, green, blue and alpha per pixel, rows from
// the top, no padding (pixels.size() == width * height * 4). Downloaded
// avatars, sprite files and screenshots all use it.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine::image {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at column x, row y counted from the top; black for a point
    // outside the picture.
    Color At(int x, int y) const;
};

}  // namespace engine::image
