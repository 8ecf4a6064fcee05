// SPDX-License-Identifier: MIT
#include "src/world/roads/RoadNetNode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Object.h"
#include "src/world/roads/RoadNetChunk.h"
#include "src/world/roads/RoadNetEdge.h"
#include "src/world/roads/RoadNetManager.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

using engine::Vector3;

// Gives a net node its position, its containment test and its neighbour lists. The position is
// read from and written to the scene object's transform, with no copy kept in the node. Neighbours
// come from two sources: the edges that RoadNetManager::Initialize linked to the node, and the
// manager's chunks whose border contains it. The edge lists are therefore empty before the build,
// and the chunk lists are empty while no manager instance is set.
std::string VectorText(Vector3 v) {
    // Very large coordinates can exceed the buffer; snprintf then cuts the text at 95 characters
    // and still terminates it.
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return buf;
}

Vector3 RoadNetNode::PointPosition() const { return object().transform().position(); }
void RoadNetNode::SetPointPosition(Vector3 p) { object().transform().SetPosition(p); }
void RoadNetNode::SetX(float v) {
    // Each single-axis setter reads and writes the whole position, so changing several axes is
    // cheaper through SetPointPosition.
    Vector3 p = PointPosition();
    p.x = v;
    SetPointPosition(p);
}
void RoadNetNode::SetY(float v) {
    Vector3 p = PointPosition();
    p.y = v;
    SetPointPosition(p);
}
void RoadNetNode::SetZ(float v) {
    Vector3 p = PointPosition();
    p.z = v;
    SetPointPosition(p);
}

bool RoadNetNode::IsPointOnNode(Vector3 p) const { return IsPointOnNodeAt(PointPosition(), p); }

bool RoadNetNode::IsPointOnNodeAt(Vector3 n, Vector3 p) const {
    const float dy = p.y - n.y;
    // Both limits are inclusive. With both tolerances at 0, only a point at exactly the node's
    // height passes.
    if (dy > upTolerance || dy < -downTolerance) return false;
    const float dx = p.x - n.x, dz = p.z - n.z;
    // The area is a vertical cylinder: dx = 3 and dz = 4 give 5, which is inside for a pointRadius
    // of 5.
    return std::sqrt(dx * dx + dz * dz) <= pointRadius;
}

std::vector<RoadNetNode*> RoadNetNode::NeighborRoadNetNodes() const {
    std::vector<RoadNetNode*> out;
    out.reserve(neighborRoadNetEdges.size());
    // Parallel edges to one node repeat it here. GetOtherPoint throws if a listed edge does not
    // have this node as an end.
    for (RoadNetEdge* e : neighborRoadNetEdges) out.push_back(e->GetOtherPoint(this));
    return out;
}

std::vector<RoadNetChunk*> RoadNetNode::GetBelongingChunks() const {
    std::vector<RoadNetChunk*> out;
    const RoadNetManager* m = RoadNetManager::Instance;
    if (!m) return out;
    for (RoadNetChunk* c : m->chunks)
        if (c && std::find(c->roadNetNodes.begin(), c->roadNetNodes.end(), this) != c->roadNetNodes.end())
            out.push_back(c);
    return out;
}

namespace {
void AppendOnce(std::vector<RoadNetNode*>& out, RoadNetNode* n) {
    // The linear search keeps the order of first appearance, which a sorted set would lose.
    if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
}
}  // namespace

std::vector<RoadNetNode*> RoadNetNode::GetChunkNeighbors() const {
    std::vector<RoadNetNode*> out;
    // This node is on the border of each chunk visited, so it appears in its own result.
    for (RoadNetChunk* c : GetBelongingChunks())
        for (RoadNetNode* n : c->roadNetNodes) AppendOnce(out, n);
    return out;
}

std::vector<RoadNetNode*> RoadNetNode::NeighborRoadNetNodesIncludeChunks() const {
    std::vector<RoadNetNode*> out;
    CollectNeighborRoadNetNodesIncludeChunks(out);
    return out;
}

void RoadNetNode::CollectNeighborRoadNetNodesIncludeChunks(std::vector<RoadNetNode*>& out) const {
    out.clear();
    // With edges to B and C and a chunk bordered by A, C and D, node A gets B, C, A, D. The route
    // search breaks ties by order of entry, so changing this order can change the route found.
    for (RoadNetEdge* e : neighborRoadNetEdges) AppendOnce(out, e->GetOtherPoint(this));
    const RoadNetManager* m = RoadNetManager::Instance;
    if (!m) return;
    // The membership test is the one in GetBelongingChunks, without building its list; the two
    // must stay in step.
    for (RoadNetChunk* c : m->chunks)
        if (c && std::find(c->roadNetNodes.begin(), c->roadNetNodes.end(), this) != c->roadNetNodes.end())
            for (RoadNetNode* n : c->roadNetNodes) AppendOnce(out, n);
}

float RoadNetNode::Distance(const RoadNetNode& a, const RoadNetNode& b) {
    return Vector3::Distance(a.PointPosition(), b.PointPosition());
}
float RoadNetNode::DistanceTo(const RoadNetNode& other) const { return Distance(*this, other); }
float RoadNetNode::DistanceTo(Vector3 p) const { return Vector3::Distance(PointPosition(), p); }

std::string RoadNetNode::ToString() const { return "Point#" + std::to_string(id) + VectorText(PointPosition()); }

}  // namespace Velmara3D::Functions::Navigation::RoadSystem
