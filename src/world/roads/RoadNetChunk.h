// SPDX-License-Identifier: MIT
#pragma once
// A walkable area (a square, a plaza) bordered by a polygon of road nodes in
// order; every border node neighbours every other. `id` and `chunkName` are
// as the scene sets them. Main thread only.

#include <string>
#include <vector>

#include "src/world/roads/RoadNetElement.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

class RoadNetNode;

class RoadNetChunk : public RoadNetElement {
  public:
    int id = 0;
    std::string chunkName;
    std::vector<RoadNetNode*> roadNetNodes;  // at least three
    float upTolerance = 0;                   // against the first node's height
    float downTolerance = 0;

    // Height band against the first node, then the even-odd rule in the x-z
    // plane (a ray through a vertex crosses once).
    bool IsPointInChunk(engine::Vector3 p) const;
};

}  // namespace Velmara3D::Functions::Navigation::RoadSystem
