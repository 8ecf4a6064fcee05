// SPDX-License-Identifier: MIT
#pragma once

#include "engine/image/Picture.h"

namespace engine::http {

// A decoded picture: 8-bit red, green, blue and alpha per pixel, rows from the
// top, no padding, so pixels.size() == width * height * 4.
using RgbaImage = engine::image::Picture;

}  // namespace engine::http
