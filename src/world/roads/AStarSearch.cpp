// SPDX-License-Identifier: MIT
// RoadNetManager::Navigate and the conversion of its node path into route points.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <queue>
#include <span>

#include "src/world/roads/RoadNetChunk.h"
#include "src/world/roads/RoadNetEdge.h"
#include "src/world/roads/RoadNetManager.h"
#include "src/world/roads/RoadNetNode.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

using engine::Vector3;

namespace {

enum : uint8_t { kUnseen = 0, kOpen = 1, kClosed = 2 };

// Per-node records of one search, indexed by node id. A node's position is
// read from its transform once per search, when the search first needs it,
// so a node moved between searches is seen at its new place.
struct Records {
    std::vector<float> g, f;
    std::vector<RoadNetNode*> parent;
    std::vector<uint8_t> state;
    std::vector<uint8_t> isDestination;
    std::vector<Vector3> position;
    std::vector<uint8_t> hasPosition;

    void Fit(int id) {
        const auto need = static_cast<size_t>(id) + 1;
        if (need <= state.size()) return;
        g.resize(need);
        f.resize(need);
        parent.resize(need, nullptr);
        state.resize(need, kUnseen);
        isDestination.resize(need, 0);
        position.resize(need);
        hasPosition.resize(need, 0);
    }
    Vector3 PositionOf(const RoadNetNode& n) {
        const auto i = static_cast<size_t>(n.id);
        if (!hasPosition[i]) {
            position[i] = n.PointPosition();
            hasPosition[i] = 1;
        }
        return position[i];
    }
};

// The chunks each node belongs to, in the manager's chunk order, built once
// per search so that gathering a node's chunk neighbours does not scan every
// chunk. Empty when the net has no chunks.
struct ChunkIndex {
    std::vector<std::vector<RoadNetChunk*>> of;

    explicit ChunkIndex(const RoadNetManager* m) {
        if (!m) return;
        for (RoadNetChunk* c : m->chunks) {
            if (!c) continue;
            for (RoadNetNode* n : c->roadNetNodes) {
                if (!n || n->id < 0) continue;
                const auto i = static_cast<size_t>(n->id);
                if (i >= of.size()) of.resize(i + 1);
                if (of[i].empty() || of[i].back() != c) of[i].push_back(c);
            }
        }
    }
    std::span<RoadNetChunk* const> ChunksOf(const RoadNetNode& n) const {
        const auto i = static_cast<size_t>(n.id);
        if (n.id < 0 || i >= of.size()) return {};
        return of[i];
    }
};

void AppendOnce(std::vector<RoadNetNode*>& out, RoadNetNode* n) {
    if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
}

// RoadNetNode::CollectNeighborRoadNetNodesIncludeChunks over the index: the
// far ends of the node's edges, then the nodes of each chunk it is in, each
// once, in the same order.
void GatherNeighbours(const RoadNetNode& node, const ChunkIndex& chunks, std::vector<RoadNetNode*>& out) {
    out.clear();
    for (RoadNetEdge* e : node.neighborRoadNetEdges) AppendOnce(out, e->GetOtherPoint(&node));
    for (RoadNetChunk* c : chunks.ChunksOf(node))
        for (RoadNetNode* n : c->roadNetNodes) AppendOnce(out, n);
}

// The open list's order: least F first, then the earlier entry.
struct OpenEntry {
    float f;
    uint64_t order;
    RoadNetNode* node;
    bool operator>(const OpenEntry& o) const { return f != o.f ? f > o.f : order > o.order; }
};

AStarPathFindingResult NotFound() { return {{}, std::numeric_limits<float>::lowest(), false}; }

AStarPathFindingResult PathTo(RoadNetNode* end, const Records& r) {
    AStarPathFindingResult out;
    for (RoadNetNode* n = end; n; n = r.parent[static_cast<size_t>(n->id)]) out.path.push_back(n);
    std::reverse(out.path.begin(), out.path.end());
    for (size_t i = 1; i < out.path.size(); ++i) out.pathDistance += RoadNetNode::Distance(*out.path[i - 1], *out.path[i]);
    out.isFound = true;
    return out;
}

}  // namespace

AStarPathFindingResult RoadNetManager::Navigate(RoadNetNode* origin, RoadNetNode* destination) {
    return Navigate(origin, std::vector<RoadNetNode*>{destination});
}

AStarPathFindingResult RoadNetManager::Navigate(RoadNetNode* origin, const std::vector<RoadNetNode*>& destination) {
    if (!origin) return NotFound();
    if (std::find(destination.begin(), destination.end(), origin) != destination.end())
        return {{origin}, 0, true};
    // Nothing can be reached: the search would exhaust the net and find nothing.
    if (destination.empty()) return NotFound();

    Vector3 c{};
    for (RoadNetNode* d : destination) c += d->PointPosition();
    c = c / static_cast<float>(destination.size());

    Records r;
    if (Instance) r.Fit(static_cast<int>(Instance->nodes.size()) - 1);
    const ChunkIndex chunks(Instance);
    for (RoadNetNode* d : destination) {
        if (!d || d->id < 0) continue;
        r.Fit(d->id);
        r.isDestination[static_cast<size_t>(d->id)] = 1;
    }
    std::priority_queue<OpenEntry, std::vector<OpenEntry>, std::greater<>> open;
    uint64_t order = 0;
    r.Fit(origin->id);
    r.state[static_cast<size_t>(origin->id)] = kOpen;
    open.push({0, order++, origin});

    std::vector<RoadNetNode*> neighbours;
    while (!open.empty()) {
        RoadNetNode* cur = open.top().node;
        open.pop();
        const auto ci = static_cast<size_t>(cur->id);
        r.state[ci] = kClosed;
        GatherNeighbours(*cur, chunks, neighbours);
        RoadNetNode* reached = nullptr;
        // The sums are those of RoadNetNode::Distance.
        const Vector3 cp = r.PositionOf(*cur);
        for (RoadNetNode* n : neighbours) {
            r.Fit(n->id);
            const auto ni = static_cast<size_t>(n->id);
            if (r.state[ni] != kUnseen) continue;
            const Vector3 np = r.PositionOf(*n);
            r.g[ni] = r.g[ci] + Vector3::Distance(cp, np);
            r.f[ni] = r.g[ni] + Vector3::Distance(np, c);
            r.parent[ni] = cur;
            r.state[ni] = kOpen;
            open.push({r.f[ni], order++, n});
            // Before this expansion the open list held no destination, so the
            // first destination in list order is the first one added now.
            if (!reached && r.isDestination[ni]) reached = n;
        }
        if (reached) return PathTo(reached, r);
    }
    return NotFound();
}

std::optional<std::vector<PathNode>> AStarPathFindingResult::ToNodesIncludingNavigationMeshPath() const {
    std::vector<PathNode> out;
    for (size_t i = 0; i < path.size(); ++i) {
        if (i + 1 == path.size() || RoadNetManager::GetEdgeBetweenNodes(path[i], path[i + 1])) {
            out.push_back(PathNode::FromNode(path[i]));
            continue;
        }
        auto corners = RoadNetManager::SearchForPathByNavigationMesh(path[i]->PointPosition(),
                                                                     path[i + 1]->PointPosition());
        if (!corners) return std::nullopt;
        out.push_back(PathNode::FromNode(path[i]));
        for (size_t k = 1; k + 1 < corners->size(); ++k) out.push_back(PathNode::FromPosition((*corners)[k]));
    }
    return out;
}

}  // namespace Velmara3D::Functions::Navigation::RoadSystem
