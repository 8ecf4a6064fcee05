// SPDX-License-Identifier: MIT
#pragma once
// A point of the road network. Its position is its scene object's world
// position, read afresh by every query, so a moved node moves the net. `id`
// and the object's name are given by RoadNetManager::Initialize; edges link
// themselves to their ends there. Main thread only.

#include <string>
#include <vector>

#include "src/world/roads/RoadNetElement.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

class RoadNetEdge;
class RoadNetChunk;

class RoadNetNode : public RoadNetElement {
  public:
    int id = 0;
    std::string nodeName;
    float pointRadius = 2;  // metres, horizontal
    float upTolerance = 0;  // metres above the node a point may lie
    float downTolerance = 0;
    std::vector<RoadNetEdge*> neighborRoadNetEdges;  // in edge id order after the build

    engine::Vector3 PointPosition() const;
    void SetPointPosition(engine::Vector3 p);
    float X() const { return PointPosition().x; }
    float Y() const { return PointPosition().y; }
    float Z() const { return PointPosition().z; }
    void SetX(float v);
    void SetY(float v);
    void SetZ(float v);

    // Within the height band and within pointRadius horizontally.
    bool IsPointOnNode(engine::Vector3 p) const;
    // The same with this node's world position given.
    bool IsPointOnNodeAt(engine::Vector3 self, engine::Vector3 p) const;
    // The far end of each edge in neighborRoadNetEdges, in that order.
    std::vector<RoadNetNode*> NeighborRoadNetNodes() const;
    // Edge neighbours, then chunk neighbours, each once in order of first
    // appearance; a chunk node lists itself. Computed on every call.
    std::vector<RoadNetNode*> NeighborRoadNetNodesIncludeChunks() const;
    // The same list written into `out` (cleared first), for callers that
    // reuse one buffer across many nodes.
    void CollectNeighborRoadNetNodesIncludeChunks(std::vector<RoadNetNode*>& out) const;
    // The manager's chunks (in their list order) whose border holds this node.
    std::vector<RoadNetChunk*> GetBelongingChunks() const;
    // The border nodes of the belonging chunks, in order, each once.
    std::vector<RoadNetNode*> GetChunkNeighbors() const;

    static float Distance(const RoadNetNode& a, const RoadNetNode& b);
    float DistanceTo(const RoadNetNode& other) const;
    float DistanceTo(engine::Vector3 p) const;

    // "Point#<id><position>".
    std::string ToString() const;
};

}  // namespace Velmara3D::Functions::Navigation::RoadSystem
