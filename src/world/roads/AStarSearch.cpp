// SPDX-License-Identifier: MIT
// RoadNetManager::Navigate and the conversion of its node path into route points.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <span>

#include "engine/core/Transform.h"
#include "src/world/roads/RoadNetChunk.h"
#include "src/world/roads/RoadNetEdge.h"
#include "src/world/roads/RoadNetManager.h"
#include "src/world/roads/RoadNetNode.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

using engine::Vector3;

namespace {

enum : uint8_t { kUnseen = 0, kOpen = 1, kClosed = 2 };

// The record of one node in one search, indexed by node id.
struct Record {
    float g = 0;
    uint8_t state = kUnseen;
    uint8_t isDestination = 0;
    uint8_t ofBuild = 0;  // a node of the manager's build, with this id
    RoadNetNode* parent = nullptr;
    RoadNetNode* node = nullptr;  // the node itself, once it is in the open list
};

struct Records {
    std::vector<Record> of;

    inline void Fit(int id) {
        const auto need = static_cast<size_t>(id) + 1;
        if (need > of.size()) of.resize(need);
    }
    Record& operator[](size_t id) { return of[id]; }
    const Record& operator[](size_t id) const { return of[id]; }
};

// The open list's order: least F first, then the earlier entry, as one key.
// F is a sum of distances, never negative, and the bits of floats that are
// not negative order as the floats do; the order of entry fits 32 bits since
// each node enters at most once. The entry holds the node's id, so taking it
// from the list does not touch the node's object.
struct OpenEntry {
    uint64_t key;
    int64_t id;
    static uint64_t Key(float f, uint64_t order) {
        return (static_cast<uint64_t>(std::bit_cast<uint32_t>(f)) << 32) | order;
    }
};

// The open list: a heap with four children per entry, on the entries' keys
// (which are all different, so the order taken out is the keys' order). Half
// the depth of a binary heap, and the four children share a cache line.
class OpenList {
  public:
    void Reserve(size_t n) { e_.reserve(n); }
    bool Empty() const { return e_.empty(); }
    void Push(OpenEntry x) {
        size_t i = e_.size();
        e_.push_back(x);
        while (i > 0) {
            const size_t up = (i - 1) / 4;
            if (e_[up].key < x.key) break;
            e_[i] = e_[up];
            i = up;
        }
        e_[i] = x;
    }
    OpenEntry Pop() {
        const OpenEntry top = e_.front();
        const OpenEntry last = e_.back();
        e_.pop_back();
        const size_t n = e_.size();
        if (n == 0) return top;
        size_t i = 0;
        for (;;) {
            const size_t first = 4 * i + 1;
            if (first >= n) break;
            size_t least = first;
            const size_t end = first + 4 < n ? first + 4 : n;
            for (size_t k = first + 1; k < end; ++k)
                if (e_[k].key < e_[least].key) least = k;
            if (last.key < e_[least].key) break;
            e_[i] = e_[least];
            i = least;
        }
        e_[i] = last;
        return top;
    }

  private:
    std::vector<OpenEntry> e_;
};

AStarPathFindingResult NotFound() { return {{}, std::numeric_limits<float>::lowest(), false}; }

AStarPathFindingResult PathTo(RoadNetNode* end, const Records& r) {
    AStarPathFindingResult out;
    for (RoadNetNode* n = end; n; n = r[static_cast<size_t>(n->id)].parent) out.path.push_back(n);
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
        for (RoadNetNode* n : around) {
            t.neighbourIds.push_back(n->id);
            t.neighbourOfBuild.push_back(Covers(this, n) ? 1 : 0);
        }
    }
    t.first.push_back(static_cast<uint32_t>(t.neighbours.size()));
    t.built = true;
    return t;
}

AStarPathFindingResult RoadNetManager::Navigate(RoadNetNode* origin, RoadNetNode* destination) {
    return Navigate(origin, std::vector<RoadNetNode*>{destination});
}

RoadNetManager::PositionCache RoadNetManager::PreparePositionCache() {
    if (positionStamp_.size() != nodes.size()) {
        positionStamp_.assign(nodes.size(), 0);
        positions_.resize(nodes.size());
    }
    // The change count plus one, so that a fresh entry (0) is stale.
    return {positions_.data(), positionStamp_.data(), engine::Transform::ChangeCount() + 1};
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

    RoadNetManager* const m = Instance;
    Records r;
    if (m) r.Fit(static_cast<int>(m->nodes.size()) - 1);
    const RoadNetManager::NeighbourTable* table = m ? &m->SearchNeighbours() : nullptr;
    for (RoadNetNode* d : destination) {
        if (!d || d->id < 0) continue;
        r.Fit(d->id);
        r[static_cast<size_t>(d->id)].isDestination = 1;
    }
    // A node of the build reads its place from the manager's table, which
    // keeps the positions it read while no transform has changed; any other
    // node is read afresh.
    const PositionCache cache = m ? m->PreparePositionCache() : PositionCache{};
    auto positionOf = [&cache](const RoadNetNode& n, int id, bool covered) {
        if (!covered) return n.PointPosition();
        const auto i = static_cast<size_t>(id);
        if (cache.stamp[i] != cache.now) {
            cache.position[i] = n.PointPosition();
            cache.stamp[i] = cache.now;
        }
        return cache.position[i];
    };
    OpenList open;
    open.Reserve(m ? m->nodes.size() : 16);
    uint64_t order = 0;
    r.Fit(origin->id);
    {
        Record& o = r[static_cast<size_t>(origin->id)];
        o.state = kOpen;
        o.node = origin;
        o.ofBuild = table && Covers(m, origin) ? 1 : 0;
    }
    open.Push({OpenEntry::Key(0, order++), origin->id});

    std::vector<RoadNetNode*> neighbours;
    while (!open.Empty()) {
        const auto ci = static_cast<size_t>(open.Pop().id);
        r[ci].state = kClosed;
        RoadNetNode* const cur = r[ci].node;
        // Nodes of the build read their neighbours from the manager's table;
        // any other node (made after the build) gathers them itself.
        // The table also holds each neighbour's id, so a neighbour already
        // seen is skipped without touching its object.
        std::span<RoadNetNode* const> around;
        std::span<const int32_t> aroundIds;
        std::span<const uint8_t> aroundOfBuild;
        const bool curCovered = r[ci].ofBuild != 0;
        if (curCovered) {
            const size_t from = table->first[ci], to = table->first[ci + 1];
            around = {table->neighbours.data() + from, table->neighbours.data() + to};
            aroundIds = {table->neighbourIds.data() + from, table->neighbourIds.data() + to};
            aroundOfBuild = {table->neighbourOfBuild.data() + from, table->neighbourOfBuild.data() + to};
        } else {
            cur->CollectNeighborRoadNetNodesIncludeChunks(neighbours);
            around = neighbours;
        }
        RoadNetNode* reached = nullptr;
        // The sums are those of RoadNetNode::Distance.
        const Vector3 cp = positionOf(*cur, static_cast<int>(ci), curCovered);
        const float cg = r[ci].g;
        for (size_t k = 0; k < around.size(); ++k) {
            RoadNetNode* n = around[k];
            const bool covered = aroundIds.empty() ? table && Covers(m, n) : aroundOfBuild[k] != 0;
            const int id = aroundIds.empty() ? n->id : aroundIds[k];
            r.Fit(id);
            const auto ni = static_cast<size_t>(id);
            Record& rec = r[ni];
            if (rec.state != kUnseen) continue;
            const Vector3 np = positionOf(*n, id, covered);
            rec.g = cg + Vector3::Distance(cp, np);
            const float f = rec.g + Vector3::Distance(np, c);
            rec.parent = cur;
            rec.state = kOpen;
            rec.node = n;
            rec.ofBuild = covered ? 1 : 0;
            open.Push({OpenEntry::Key(f, order++), id});
            // Before this expansion the open list held no destination, so the
            // first destination in list order is the first one added now.
            if (!reached && rec.isDestination) reached = n;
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
