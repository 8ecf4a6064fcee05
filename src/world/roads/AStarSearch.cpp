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

    inline void Fit(int id) {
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
    Vector3 PositionOf(const RoadNetNode& n) { return PositionOf(n, n.id); }
    Vector3 PositionOf(const RoadNetNode& n, int id) {
        const auto i = static_cast<size_t>(id);
        if (!hasPosition[i]) {
            position[i] = n.PointPosition();
            hasPosition[i] = 1;
        }
        return position[i];
    }
};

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

// A fingerprint of the chunk list: which chunks, in which order, hold which
// nodes. Cheap next to a search (chunks are few and small).
uint64_t ChunkFingerprint(const std::vector<RoadNetChunk*>& chunks) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p) {
        h ^= static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
        h *= 1099511628211ull;
    };
    for (const RoadNetChunk* c : chunks) {
        mix(c);
        if (!c) continue;
        for (const RoadNetNode* n : c->roadNetNodes) mix(n);
        mix(nullptr);
    }
    return h;
}

// Whether the manager's table holds `n`: a node of its build, with its id.
bool Covers(const RoadNetManager* m, const RoadNetNode* n) {
    if (!m || n->id < 0) return false;
    const auto i = static_cast<size_t>(n->id);
    return i < m->nodes.size() && m->nodes[i] == n;
}

}  // namespace

const RoadNetManager::NeighbourTable& RoadNetManager::SearchNeighbours() {
    NeighbourTable& t = neighbourTable_;
    const uint64_t fingerprint = ChunkFingerprint(chunks);
    if (t.built && t.chunkFingerprint == fingerprint) return t;
    t = {};
    t.chunkFingerprint = fingerprint;
    t.first.reserve(nodes.size() + 1);
    // The chunks each node is in, in chunk order, so that no node scans
    // every chunk.
    std::vector<std::vector<RoadNetChunk*>> chunksOf(nodes.size());
    for (RoadNetChunk* c : chunks) {
        if (!c) continue;
        for (RoadNetNode* n : c->roadNetNodes)
            if (Covers(this, n) && (chunksOf[static_cast<size_t>(n->id)].empty() ||
                                    chunksOf[static_cast<size_t>(n->id)].back() != c))
                chunksOf[static_cast<size_t>(n->id)].push_back(c);
    }
    // Each neighbour once, edges' far ends first, as the node's own gather.
    std::vector<RoadNetNode*> around;
    auto once = [&around](RoadNetNode* n) {
        if (std::find(around.begin(), around.end(), n) == around.end()) around.push_back(n);
    };
    for (size_t k = 0; k < nodes.size(); ++k) {
        t.first.push_back(static_cast<uint32_t>(t.neighbours.size()));
        around.clear();
        for (RoadNetEdge* e : nodes[k]->neighborRoadNetEdges) once(e->GetOtherPoint(nodes[k]));
        for (RoadNetChunk* c : chunksOf[k])
            for (RoadNetNode* n : c->roadNetNodes) once(n);
        t.neighbours.insert(t.neighbours.end(), around.begin(), around.end());
        for (RoadNetNode* n : around) t.neighbourIds.push_back(n->id);
    }
    t.first.push_back(static_cast<uint32_t>(t.neighbours.size()));
    t.built = true;
    return t;
}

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
    const RoadNetManager::NeighbourTable* table = Instance ? &Instance->SearchNeighbours() : nullptr;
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
        // Nodes of the build read their neighbours from the manager's table;
        // any other node (made after the build) gathers them itself.
        // The table also holds each neighbour's id, so a neighbour already
        // seen is skipped without touching its object.
        std::span<RoadNetNode* const> around;
        std::span<const int32_t> aroundIds;
        if (table && Covers(Instance, cur)) {
            const size_t from = table->first[ci], to = table->first[ci + 1];
            around = {table->neighbours.data() + from, table->neighbours.data() + to};
            aroundIds = {table->neighbourIds.data() + from, table->neighbourIds.data() + to};
        } else {
            cur->CollectNeighborRoadNetNodesIncludeChunks(neighbours);
            around = neighbours;
        }
        RoadNetNode* reached = nullptr;
        // The sums are those of RoadNetNode::Distance.
        const Vector3 cp = r.PositionOf(*cur);
        for (size_t k = 0; k < around.size(); ++k) {
            RoadNetNode* n = around[k];
            const int id = aroundIds.empty() ? n->id : aroundIds[k];
            r.Fit(id);
            const auto ni = static_cast<size_t>(id);
            if (r.state[ni] != kUnseen) continue;
            const Vector3 np = r.PositionOf(*n, id);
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
