// SPDX-License-Identifier: MIT
#pragma once
// A half-line in world space: an origin and a unit direction.

#include "engine/math/Vector.h"

namespace engine::render {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine::render
