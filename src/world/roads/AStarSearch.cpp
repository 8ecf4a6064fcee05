// SPDX-License-Identifier: MIT
// RoadNetManager::Navigate and the conversion of its node path into route points.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <queue>

#include "src/world/roads/RoadNetEdge.h"
#include "src/world/roads/RoadNetManager.h"
#include "src/world/roads/RoadNetNode.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

using engine::Vector3;

namespace {

enum : uint8_t { kUnseen = 0, kOpen = 1, kClosed = 2 };

// Per-node records of one search, indexed by node id.
struct Records {
    std::vector<float> g, f;
    std::vector<RoadNetNode*> parent;
    std::vector<uint8_t> state;
    std::vector<uint8_t> isDestination;

    void Fit(int id) {
        const auto need = static_cast<size_t>(id) + 1;
        if (need <= state.size()) return;
        g.resize(need);
        f.resize(need);
        parent.resize(need, nullptr);
        state.resize(need, kUnseen);
        isDestination.resize(need, 0);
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
        cur->CollectNeighborRoadNetNodesIncludeChunks(neighbours);
        RoadNetNode* reached = nullptr;
        // Positions are read live, once per node and expansion; the sums are
        // those of RoadNetNode::Distance.
        const Vector3 cp = cur->PointPosition();
        for (RoadNetNode* n : neighbours) {
            r.Fit(n->id);
            const auto ni = static_cast<size_t>(n->id);
            if (r.state[ni] != kUnseen) continue;
            const Vector3 np = n->PointPosition();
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
