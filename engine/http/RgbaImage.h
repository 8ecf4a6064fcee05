// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace engine::http {

// A decoded picture: 8-bit red, green, blue and alpha per pixel, rows from the
// top, no padding, so pixels.size() == width * height * 4.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace engine::http
