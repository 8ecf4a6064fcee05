// SPDX-License-Identifier: MIT
// RoadNetManager::Navigate and the conversion of its node path into route points.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <span>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "src/world/roads/RoadNetChunk.h"
#include "src/world/roads/RoadNetEdge.h"
#include "src/world/roads/RoadNetManager.h"
#include "src/world/roads/RoadNetNode.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

using engine::Vector3;

namespace {

// A record's tag: the generation of the search that owns it above four flag
// bits. A record of an older generation reads as unseen and no destination.
constexpr uint32_t kUnseen = 0, kOpen = 1, kClosed = 2, kStateMask = 3;
constexpr uint32_t kDestinationBit = 4;
constexpr uint32_t kOfBuildBit = 8;  // a node of the manager's build, with this id
constexpr uint32_t kGenerationShift = 4;
constexpr uint32_t kLastGeneration = (1u << (32 - kGenerationShift)) - 1;

using Record = RoadNetManager::SearchRecord;

// The records of one search over the scratch's array: a record is made the
// search's own on first touch.
struct Records {
    std::vector<Record>& of;
    uint32_t generation;

    Records(RoadNetManager::SearchScratch& s, size_t nodes) : of(s.records) {
        if (s.generation >= kLastGeneration) {
            for (Record& r : of) r.tag = 0;
            s.generation = 0;
        }
        generation = ++s.generation;
        if (of.size() < nodes) of.resize(nodes);
    }
    inline Record& Touch(int id) {
        const auto i = static_cast<size_t>(id);
        if (i >= of.size()) of.resize(i + 1);
        Record& r = of[i];
        if ((r.tag >> kGenerationShift) != generation) r.tag = generation << kGenerationShift;
        return r;
    }
    const Record& operator[](size_t id) const { return of[id]; }
    Record& operator[](size_t id) { return of[id]; }
};

// The open list's order: least F first, then the earlier entry, as one key.
// F is a sum of distances, never negative, and the bits of floats that are
// not negative order as the floats do; the order of entry fits 32 bits since
// each node enters at most once, and names the entry's node through
// `idOfEntry`, so the list moves 8 bytes per step.
inline uint64_t Key(float f, uint64_t order) {
    return (static_cast<uint64_t>(std::bit_cast<uint32_t>(f)) << 32) | order;
}

// The open list: a heap with four children per entry, on the keys (which are
// all different, so the order taken out is the keys' order). Half the depth
// of a binary heap, and the four children share a cache line.
class OpenList {
  public:
    // The storage holds the entries, then at least four slots of the
    // greatest key, so that every entry's four child slots can be read
    // without a bound check: a slot past the end is never the least.
    explicit OpenList(std::vector<uint64_t>& storage) : e_(storage) { e_.assign(4, kNone); }
    bool Empty() const { return n_ == 0; }
    void Push(uint64_t x) {
        size_t i = n_++;
        if (e_.size() < n_ + 4) e_.resize(n_ + 4, kNone);
        uint64_t* const e = e_.data();
        while (i > 0) {
            const size_t up = (i - 1) / 4;
            if (e[up] < x) break;
            e[i] = e[up];
            i = up;
        }
        e[i] = x;
    }
    uint64_t Pop() {
        uint64_t* const e = e_.data();
        const uint64_t top = e[0];
        const uint64_t last = e[--n_];
        e[n_] = kNone;
        const size_t n = n_;
        if (n == 0) return top;
        size_t i = 0;
        for (;;) {
            const size_t first = 4 * i + 1;
            if (first >= n) break;
            // The least of the four children, without branches.
            const uint64_t k0 = e[first], k1 = e[first + 1], k2 = e[first + 2], k3 = e[first + 3];
            const size_t a = first + (k1 < k0);
            const uint64_t ka = k1 < k0 ? k1 : k0;
            const size_t b = first + 2 + (k3 < k2);
            const uint64_t kb = k3 < k2 ? k3 : k2;
            const bool second = kb < ka;
            const size_t least = second ? b : a;
            const uint64_t kl = second ? kb : ka;
            if (last < kl) break;
            e[i] = kl;
            i = least;
        }
        e[i] = last;
        return top;
    }

  private:
    static constexpr uint64_t kNone = ~uint64_t{0};
    std::vector<uint64_t>& e_;
    size_t n_ = 0;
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
bool Covers(const RoadNetManager* m, const RoadNetNode* n) { return m && m->IsNodeOfBuild(n); }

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

RoadNetManager::PositionCache::PositionCache(std::vector<NodePosition>& entries, size_t nodes)
    : now_(engine::Transform::ChangeCount() + 1) {
    if (entries.size() != nodes) entries.assign(nodes, NodePosition{});
    entries_ = entries.data();
}

void RoadNetManager::PositionCache::Refresh(const RoadNetNode& n, NodePosition& e) const {
    const engine::Transform& t = n.object().transform();
    uint64_t chain = t.ChangedAt();
    if (const engine::Object* parent = n.object().parent()) {
        if (parent != lastParent_) {
            lastParent_ = parent;
            lastParentChain_ = parent->transform().ChainChangedAt();
        }
        chain = std::max(chain, lastParentChain_);
    }
    if (e.of != &t || chain > e.readAt) {  // a fresh entry is of no transform
        e.position = n.PointPosition();
        e.readAt = now_ - 1;
        e.of = &t;
    }
    e.checkedAt = now_;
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
    // Without a manager the search keeps its state to itself.
    SearchScratch own;
    SearchScratch& scratch = m ? m->scratch_ : own;
    Records r(scratch, m ? m->nodes.size() : 0);
    const RoadNetManager::NeighbourTable* table = m ? &m->SearchNeighbours() : nullptr;
    for (RoadNetNode* d : destination) {
        if (!d || d->id < 0) continue;
        r.Touch(d->id).tag |= kDestinationBit;
    }
    // A node of the build reads its place from the manager's cache; any other
    // node is read afresh.
    std::optional<PositionCache> cache;
    if (m) cache.emplace(m->Positions());
    auto positionOf = [&cache](const RoadNetNode& n, int id, bool covered) {
        return covered ? cache->Of(n, static_cast<size_t>(id)) : n.PointPosition();
    };
    OpenList open(scratch.open);
    std::vector<int32_t>& idOfEntry = scratch.idOfEntry;
    idOfEntry.clear();
    const uint32_t generationTag = r.generation << kGenerationShift;
    {
        Record& o = r.Touch(origin->id);
        o.tag = (o.tag & kDestinationBit) | generationTag | kOpen |
                (table && Covers(m, origin) ? kOfBuildBit : 0);
        o.g = 0;
        o.parent = nullptr;
        o.node = origin;
    }
    open.Push(Key(0, idOfEntry.size()));
    idOfEntry.push_back(origin->id);

    std::vector<RoadNetNode*> neighbours;
    while (!open.Empty()) {
        const auto ci = static_cast<size_t>(idOfEntry[static_cast<uint32_t>(open.Pop())]);
        Record& current = r[ci];
        current.tag = (current.tag & ~kStateMask) | kClosed;
        RoadNetNode* const cur = current.node;
        // Nodes of the build read their neighbours from the manager's table;
        // any other node (made after the build) gathers them itself.
        // The table also holds each neighbour's id, so a neighbour already
        // seen is skipped without touching its object.
        std::span<RoadNetNode* const> around;
        std::span<const int32_t> aroundIds;
        std::span<const uint8_t> aroundOfBuild;
        const bool curCovered = (current.tag & kOfBuildBit) != 0;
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
        const float cg = current.g;
        for (size_t k = 0; k < around.size(); ++k) {
            RoadNetNode* n = around[k];
            const bool covered = aroundIds.empty() ? table && Covers(m, n) : aroundOfBuild[k] != 0;
            const int id = aroundIds.empty() ? n->id : aroundIds[k];
            Record& rec = r.Touch(id);
            if ((rec.tag & kStateMask) != kUnseen) continue;
            const Vector3 np = positionOf(*n, id, covered);
            rec.g = cg + Vector3::Distance(cp, np);
            const float f = rec.g + Vector3::Distance(np, c);
            rec.parent = cur;
            rec.tag |= kOpen | (covered ? kOfBuildBit : 0);
            rec.node = n;
            open.Push(Key(f, idOfEntry.size()));
            idOfEntry.push_back(id);
            // Before this expansion the open list held no destination, so the
            // first destination in list order is the first one added now.
            if (!reached && (rec.tag & kDestinationBit)) reached = n;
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
