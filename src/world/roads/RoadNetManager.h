// SPDX-License-Identifier: MIT
#pragma once
// The road network of the scene and the route search over it. Scene
// singleton: `Instance` is set when the manager wakes and cleared when it
// goes. Initialize (from Start) collects the scene's nodes and edges,
// numbers and names them and links every node to its edges; `chunks` is as
// the scene sets it. After that the net is read-only; node positions stay
// live. Main thread only.
//
// Route search: Navigate is an A* over the nodes whose results are fixed by
// its rules (the first of equal F is expanded, a node's record is fixed when
// it is first reached, the search ends as soon as a destination is reached),
// so the way found is not always the shortest. It runs on a binary heap keyed
// by (F, order of entry) with per-node arrays indexed by id: O((V + E) log V),
// over a flat neighbour table of the build so that it walks arrays rather
// than the scene's objects. The world positions of the build's nodes are kept
// between searches and locations, each while neither its transform nor any
// above it has changed (Transform::ChainChangedAt), so a moved node is still
// seen by the next query while people and cameras moving elsewhere cost none.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "src/world/roads/NavigationPath.h"
#include "src/world/roads/OnRoadPosition.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

class RoadNetNode;
class RoadNetEdge;
class RoadNetChunk;
class NavigationMeshPathFinder;

struct AStarPathFindingResult {
    std::vector<RoadNetNode*> path;  // origin first; empty when not found
    float pathDistance = 0;          // lowest float when not found
    bool isFound = false;

    // The route points of `path`, with navigation-mesh corners between
    // consecutive nodes that no edge joins; none when such a query fails.
    std::optional<std::vector<PathNode>> ToNodesIncludingNavigationMeshPath() const;
};

class RoadNetManager : public engine::Component {
  public:
    static inline RoadNetManager* Instance = nullptr;

    NavigationMeshPathFinder* navigationMeshPathFinder = nullptr;
    std::vector<RoadNetNode*> nodes;   // index = id
    std::vector<RoadNetEdge*> edges;   // permanent edges, index = id
    std::vector<RoadNetChunk*> chunks; // list order decides ties between chunks
    bool foundRoute = false;
    std::vector<RoadNetNode*> route;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The build. Edges with an unset end are left out with an error line.
    void Initialize();
    // Where a world point lies on the net: edges first, then chunks, then
    // nodes; none when off the net.
    std::optional<OnRoadPosition> GetOnRoadPosition(engine::Vector3 point) const;
    RoadNetNode* GetRoadNode(int id) const;  // null when out of range
    // Whether `n` is a node of the build, with its id.
    bool IsNodeOfBuild(const RoadNetNode* n) const;
    RoadNetEdge* GetRoadEdge(int id) const;

    static AStarPathFindingResult Navigate(RoadNetNode* origin, const std::vector<RoadNetNode*>& destination);
    static AStarPathFindingResult Navigate(RoadNetNode* origin, RoadNetNode* destination);
    static RoadNetEdge* GetEdgeBetweenNodes(const RoadNetNode* point1, const RoadNetNode* point2);
    // One navigation-mesh query over Instance's finder: its corners when it
    // reports a way (complete or partial), none otherwise.
    static std::optional<std::vector<engine::Vector3>> SearchForPathByNavigationMesh(engine::Vector3 start,
                                                                                     engine::Vector3 destination);

    // Every node's NeighborRoadNetNodesIncludeChunks as one flat table by node
    // id, for the route search: node k's neighbours are
    // neighbours[first[k]] .. neighbours[first[k + 1]] - 1. Built on the first
    // search after Initialize, and again when the chunk list has changed (the
    // scene may set chunks after the build).
    struct NeighbourTable {
        std::vector<uint32_t> first;
        std::vector<RoadNetNode*> neighbours;
        std::vector<int32_t> neighbourIds;  // the ids of `neighbours`, read at the build
        std::vector<uint8_t> neighbourOfBuild;  // 1 where that neighbour is a node of the build
        uint64_t chunkFingerprint = 0;
        bool built = false;
    };
    const NeighbourTable& SearchNeighbours();

    // The route between two world points as a step routine to run on the
    // caller's component: one A* search per frame, finalResult called once
    // when it ends (also on failure); no frame passes in the direct case.
    engine::Routine NavigateFreely(engine::Vector3 startPos, engine::Vector3 destPos,
                                   std::function<void(NavigationPath)> finalResult);

  private:
    // The world positions of the build's nodes by id, each read from its
    // transform once and kept while that transform's chain has not changed.
    // An entry is checked at most once per change count, so while nothing
    // moves a look-up is one comparison.
    struct NodePosition {
        engine::Vector3 position{};
        uint64_t checkedAt = 0;  // Transform::ChangeCount() + 1 when last found valid; 0: never
        uint64_t readAt = 0;     // Transform::ChangeCount() when read
        const engine::Transform* of = nullptr;  // whose position it is
    };
    class PositionCache {
      public:
        explicit PositionCache(std::vector<NodePosition>& entries, size_t nodes);
        // The world position of `n`, the node of the build with id `id`.
        engine::Vector3 Of(const RoadNetNode& n, size_t id) const {
            NodePosition& e = entries_[id];
            if (e.checkedAt != now_) Refresh(n, e);
            return e.position;
        }

      private:
        void Refresh(const RoadNetNode& n, NodePosition& e) const;
        NodePosition* entries_;
        uint64_t now_;
        // Nodes mostly share a parent: the chain above the last parent seen,
        // which holds for the query's length since nothing moves during one.
        mutable const engine::Object* lastParent_ = nullptr;
        mutable uint64_t lastParentChain_ = 0;
    };
    PositionCache Positions() const { return PositionCache(positions_, nodes.size()); }

    NeighbourTable neighbourTable_;
    mutable std::vector<NodePosition> positions_;  // by node id

  public:
    // One node's record in a route search, by node id. The records and the
    // open list stay allocated between searches: a record belongs to the
    // current search only while its generation (the tag's upper bits) is the
    // search's, so a new search starts without clearing them.
    struct SearchRecord {
        float g = 0;
        uint32_t tag = 0;  // generation << 4 | flags
        RoadNetNode* parent = nullptr;
        RoadNetNode* node = nullptr;  // the node itself, once it is in the open list
    };
    struct SearchScratch {
        std::vector<SearchRecord> records;
        std::vector<uint64_t> open;   // the open list's keys
        std::vector<int32_t> idOfEntry;  // node id by order of entry
        uint32_t generation = 0;
    };

  private:
    SearchScratch scratch_;
};

}  // namespace Velmara3D::Functions::Navigation::RoadSystem
