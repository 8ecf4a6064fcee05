// SPDX-License-Identifier: MIT
#pragma once
// The answer of a navigation-mesh path query: the corner points of the way
// found (the first at the start, the last where the way ends) and how far it
// got. Plain value.

#include <vector>

#include "engine/math/Vector.h"

namespace engine::nav {

enum class NavPathStatus {
    Complete,  // the way reaches the destination
    Partial,   // the way ends as near the destination as the mesh (or the query's bound) allows
    Invalid,   // no way: a point is off the mesh, or nothing could be searched
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vector3> corners;  // empty when Invalid
};

const char* ToString(NavPathStatus s);

}  // namespace engine::nav
