// SPDX-License-Identifier: MIT
#pragma once
// A world point located on the road net: the edge, chunk or node it lies on.
// Holds a pointer to that element, valid while the element lives. Plain value.

#include <optional>
#include <vector>

#include "engine/math/Vector.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

class RoadNetElement;
class RoadNetNode;
class RoadNetEdge;
class RoadNetChunk;

struct OnRoadPosition {
    RoadNetElement* belongingElement = nullptr;
    float proportion = 0;  // on an edge: 0 at point1, 1 at point2
    float offset = 0;      // edge: distance to the centre segment; node: 3D distance; chunk: 0
    engine::Vector3 originalPosition;

    static OnRoadPosition OnChunk(RoadNetChunk* chunk, engine::Vector3 point);
    static OnRoadPosition OnEdge(RoadNetEdge* edge, float proportion, float offset, engine::Vector3 point);
    static OnRoadPosition OnNode(RoadNetNode* node, float offset, engine::Vector3 point);

    // The point on the net that stands for the located point.
    engine::Vector3 PositionOnNet() const;
    // The nodes at which a route may leave or reach this location; none
    // without an element.
    std::optional<std::vector<RoadNetNode*>> NeighborNodes() const;
};

}  // namespace Velmara3D::Functions::Navigation::RoadSystem
