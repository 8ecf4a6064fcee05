// SPDX-License-Identifier: MIT
#include "src/world/roads/RoadNetManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/world/roads/NavigationMeshPathFinder.h"
#include "src/world/roads/RoadNetChunk.h"
#include "src/world/roads/RoadNetEdge.h"
#include "src/world/roads/RoadNetNode.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

using engine::Vector3;

// Builds the road net from the scene and answers look-ups on it. Awake publishes the singleton,
// then Start runs Initialize, which numbers nodes and edges so that an id equals the index in its
// list. GetRoadNode, GetRoadEdge, IsNodeOfBuild and the position cache all depend on that
// equality, so neither list may be reordered without renumbering. GetOnRoadPosition reads the
// finished lists and settles on an edge first, then a chunk, then a node.
void RoadNetManager::Awake() { Instance = this; }
void RoadNetManager::Start() {
    // Awake takes the slot over unconditionally; here it is filled only if empty, so a manager
    // that woke later keeps it.
    if (!Instance) Instance = this;
    Initialize();
}
void RoadNetManager::OnDestroy() {
    // A manager that has been replaced must not clear its successor's entry.
    if (Instance == this) Instance = nullptr;
}

namespace {
// Named("Road Net Node ", 3, "Gate") gives "Road Net Node 3 (Gate)"; an empty name leaves out the
// brackets.
std::string Named(const std::string& base, int id, const std::string& name) {
    return base + std::to_string(id) + (name.empty() ? "" : " (" + name + ")");
}
}  // namespace

void RoadNetManager::Initialize() {
    // Both caches are indexed by node id, and the ids are about to be handed out anew, so entries
    // of an earlier build could belong to other nodes.
    neighbourTable_ = {};
    positions_.clear();
    engine::Runtime& rt = runtime();
    nodes = rt.FindObjectsOfType<RoadNetNode>();
    // Every node and then every edge of the net goes to the end of its
    // siblings, in id order: the nodes at once before the edges are looked
    // up (the look-up order follows the hierarchy's), then the edges at once.
    std::vector<engine::Object*> moved;
    moved.reserve(nodes.size());
    for (size_t k = 0; k < nodes.size(); ++k) {
        RoadNetNode* n = nodes[k];
        n->id = static_cast<int>(k);
        n->object().SetName(Named("Road Net Node ", n->id, n->nodeName));
        moved.push_back(&n->object());
    }
    engine::Object::SetAsLastSiblings(moved);
    moved.clear();
    edges.clear();
    for (RoadNetEdge* e : rt.FindObjectsOfType<RoadNetEdge>()) {
        if (e->temporary) {
            // Temporary and unlinked edges are passed over before an id is taken, which keeps the
            // ids free of gaps: permanent, temporary, permanent become 0 and 1.
            rt.DestroyImmediate(&e->object());
            continue;
        }
        // Linking would follow the unset end; such an edge joins nothing.
        if (!e->point1 || !e->point2) {
            engine::Log::Error("RoadNetManager: edge object \"" + e->object().name() +
                               "\" has an unset end; left out of the net");
            continue;
        }
        e->id = static_cast<int>(edges.size());
        edges.push_back(e);
        e->object().SetName(Named("Road Net Edge ", e->id, e->edgeName));
        moved.push_back(&e->object());
    }
    engine::Object::SetAsLastSiblings(moved);
    // Without this, a second Initialize would append every edge to its nodes again. Linking in id
    // order below also fixes the order of each node's list.
    for (RoadNetNode* n : nodes) n->neighborRoadNetEdges.clear();
    for (RoadNetEdge* e : edges) {
        e->point1->neighborRoadNetEdges.push_back(e);
        e->point2->neighborRoadNetEdges.push_back(e);
    }
}

std::optional<OnRoadPosition> RoadNetManager::GetOnRoadPosition(Vector3 p) const {
    // The ends' places come from the kept positions where the end is a node
    // of the build, which gives the same values as reading them afresh.
    const PositionCache cache = Positions();
    auto placeOf = [this, &cache](const RoadNetNode* n) {
        return IsNodeOfBuild(n) ? cache.Of(*n, static_cast<size_t>(n->id)) : n->PointPosition();
    };
    RoadNetEdge* bestEdge = nullptr;
    std::pair<float, float> best{};
    for (RoadNetEdge* e : edges) {
        if (!e->point1 || !e->point2 || !e->IsPointOnRoadBetween(placeOf(e->point1), placeOf(e->point2), p))
            continue;
        const auto dp = e->GetDistanceAndProportion(p);
        // The strict comparison leaves a tie with the edge of lower id.
        if (!bestEdge || dp.first < best.first) {
            bestEdge = e;
            best = dp;
        }
    }
    // An edge that holds the point wins even when a node's centre is nearer.
    if (bestEdge) return OnRoadPosition::OnEdge(bestEdge, best.second, best.first, p);
    for (RoadNetChunk* c : chunks)
        if (c && c->IsPointInChunk(p)) return OnRoadPosition::OnChunk(c, p);
    RoadNetNode* bestNode = nullptr;
    float bestDistance = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        RoadNetNode* n = nodes[i];
        if (!n->IsPointOnNodeAt(cache.Of(*n, i), p)) continue;
        // The choice uses the full 3D distance, though the test above checks height and horizontal
        // radius separately.
        const float d = n->DistanceTo(p);
        if (!bestNode || d < bestDistance) {
            bestNode = n;
            bestDistance = d;
        }
    }
    if (bestNode) return OnRoadPosition::OnNode(bestNode, bestDistance, p);
    return std::nullopt;
}

// The pointer is compared as well as the range, because a node outside the build may carry a valid
// id, such as the default 0. `n` must not be null.
bool RoadNetManager::IsNodeOfBuild(const RoadNetNode* n) const { return GetRoadNode(n->id) == n; }

RoadNetNode* RoadNetManager::GetRoadNode(int id) const {
    return id >= 0 && static_cast<size_t>(id) < nodes.size() ? nodes[static_cast<size_t>(id)] : nullptr;
}
RoadNetEdge* RoadNetManager::GetRoadEdge(int id) const {
    return id >= 0 && static_cast<size_t>(id) < edges.size() ? edges[static_cast<size_t>(id)] : nullptr;
}

RoadNetEdge* RoadNetManager::GetEdgeBetweenNodes(const RoadNetNode* a, const RoadNetNode* b) {
    if (!a || !b) return nullptr;
    // Each edge listed here already has `a` as an end, so finding b's id at either end is enough.
    // Of several parallel edges the first in the list is returned.
    for (RoadNetEdge* e : a->neighborRoadNetEdges)
        if (e->point1 && e->point2 && (e->point1->id == b->id || e->point2->id == b->id)) return e;
    return nullptr;
}

std::optional<std::vector<Vector3>> RoadNetManager::SearchForPathByNavigationMesh(Vector3 start,
                                                                                  Vector3 destination) {
    if (!Instance || !Instance->navigationMeshPathFinder) return std::nullopt;
    return Instance->navigationMeshPathFinder->QueryOnce(start, destination);
}

}  // namespace Velmara3D::Functions::Navigation::RoadSystem
