// SPDX-License-Identifier: MIT
#pragma once
// A picture in memory: 8-bit red, green, blue and alpha per pixel, rows from
// the top, no padding (pixels.size() == width * height * 4).

#include "engine/image/Picture.h"

namespace engine::render {

using Picture = engine::image::Picture;

}  // namespace engine::render
