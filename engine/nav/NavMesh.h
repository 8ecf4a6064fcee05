// SPDX-License-Identifier: MIT
#pragma once
// The navigation-mesh query a route search asks of its platform: a way
// between two points over all areas of the mesh. Implementations: the Recast
// mesh (RecastNavMesh.h), NullNavMesh (always Invalid, for programs and tests
// without a mesh), and scripted doubles in tests. Main thread only.

#include "engine/math/Vector.h"
#include "engine/nav/NavPath.h"

namespace engine::nav {

class NavMesh {
  public:
    virtual ~NavMesh() = default;
    // Corners from `start` toward `destination`. Points are snapped to the
    // mesh within the query's search box; a point with no mesh near it gives
    // Invalid.
    virtual NavPath FindPath(Vector3 start, Vector3 destination) const = 0;
};

class NullNavMesh final : public NavMesh {
  public:
    NavPath FindPath(Vector3, Vector3) const override { return {}; }
};

}  // namespace engine::nav
