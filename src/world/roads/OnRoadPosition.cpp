// SPDX-License-Identifier: MIT
#include "src/world/roads/OnRoadPosition.h"

#include "src/world/roads/RoadNetChunk.h"
#include "src/world/roads/RoadNetEdge.h"
#include "src/world/roads/RoadNetNode.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

// Ties a world point to the chunk, edge or node it lies on, and later answers by that element's
// runtime type. The builders fill in what suits each kind, leaving proportion at 0 except on an
// edge.
OnRoadPosition OnRoadPosition::OnChunk(RoadNetChunk* chunk, engine::Vector3 point) {
    return {chunk, 0, 0, point};
}
OnRoadPosition OnRoadPosition::OnEdge(RoadNetEdge* edge, float proportion, float offset,
                                      engine::Vector3 point) {
    return {edge, proportion, offset, point};
}
OnRoadPosition OnRoadPosition::OnNode(RoadNetNode* node, float offset, engine::Vector3 point) {
    return {node, 0, offset, point};
}

// A null element fails each cast and ends at the default vector. An edge at proportion 0.5 gives
// the position its own interpolation returns for 0.5.
engine::Vector3 OnRoadPosition::PositionOnNet() const {
    if (dynamic_cast<RoadNetChunk*>(belongingElement)) return originalPosition;
    if (auto* n = dynamic_cast<RoadNetNode*>(belongingElement)) return n->PointPosition();
    if (auto* e = dynamic_cast<RoadNetEdge*>(belongingElement)) return e->GetPositionFromProportion(proportion);
    return {};
}

// A chunk offers a copy of its whole border list, an edge its two ends with point1 first.
std::optional<std::vector<RoadNetNode*>> OnRoadPosition::NeighborNodes() const {
    if (auto* c = dynamic_cast<RoadNetChunk*>(belongingElement)) return c->roadNetNodes;
    if (auto* n = dynamic_cast<RoadNetNode*>(belongingElement)) return std::vector<RoadNetNode*>{n};
    if (auto* e = dynamic_cast<RoadNetEdge*>(belongingElement))
        return std::vector<RoadNetNode*>{e->point1, e->point2};
    return std::nullopt;
}

}  // namespace Velmara3D::Functions::Navigation::RoadSystem
