// SPDX-License-Identifier: MIT
#pragma once
// Whether a building footprint can be extruded: at least three corners, no
// two consecutive corners at the same place, an area of at least
// `minArea` square metres and no two sides that cross or touch except
// neighbours at their shared corner. Returns the reason it cannot, or an
// empty string when it can. O(n^2) in the number of corners.

#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace Velmara3D::World {

std::string FootprintFault(const std::vector<engine::Vector2>& footprint, float minArea);

}  // namespace Velmara3D::World
