// SPDX-License-Identifier: MIT
#include "src/world/roads/RoadNetChunk.h"

#include "src/world/roads/RoadNetNode.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

bool RoadNetChunk::IsPointInChunk(engine::Vector3 p) const {
    const size_t n = roadNetNodes.size();
    if (n == 0) return false;
    const float y0 = roadNetNodes[0]->Y();
    if (p.y - y0 > upTolerance || y0 - p.y > downTolerance) return false;
    int count = 0;
    for (size_t k = 0; k < n; ++k) {
        const engine::Vector3 a = roadNetNodes[k]->PointPosition();
        const engine::Vector3 b = roadNetNodes[(k + 1) % n]->PointPosition();
        // The half-open test also keeps a.x != b.x, so the slope below is defined.
        if ((p.x < a.x) != (p.x < b.x) && p.z < (b.z - a.z) / (b.x - a.x) * (p.x - a.x) + a.z) ++count;
    }
    return count % 2 == 1;
}

}  // namespace Velmara3D::Functions::Navigation::RoadSystem
