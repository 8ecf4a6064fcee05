// SPDX-License-Identifier: MIT
// RoadNetManager::NavigateFreely: the route between two world points.
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "src/world/roads/NavigationMeshPathFinder.h"
#include "src/world/roads/RoadNetChunk.h"
#include "src/world/roads/RoadNetEdge.h"
#include "src/world/roads/RoadNetManager.h"
#include "src/world/roads/RoadNetNode.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

using engine::Vector3;

namespace {

// Builds one route between two world points, spread over frames as a coroutine. Both points are
// first located on the road net; if either is off it, or both lie on the same element, the
// navigation mesh alone supplies the way. Otherwise a search runs from each start node to the
// destination's nodes, and the shortest result becomes the middle of the route. Legs for an edge
// or a chunk are then joined to its two ends, and the two world points close it. The outcome goes
// to finalResult, with isFound left false when a step fails.
struct Candidate {
    std::vector<PathNode> points;
    float length = 0;
};

void LogCorners(const std::vector<Vector3>& corners) {
    std::string s;
    for (size_t i = 0; i < corners.size(); ++i) s += (i ? "," : "") + VectorText(corners[i]);
    engine::Log::Info("[NavigateFreely]" + s);
}

// The corners of a chunk leg without its two ends.
std::vector<PathNode> Inner(const std::vector<Vector3>& corners) {
    std::vector<PathNode> out;
    // Written as k + 1 < size, since size() - 1 would wrap round on an empty list. Four corners
    // give those at 1 and 2; two or fewer give none.
    for (size_t k = 1; k + 1 < corners.size(); ++k) out.push_back(PathNode::FromPosition(corners[k]));
    return out;
}

}  // namespace

// The points and the callback are taken by value, so they live in the coroutine's frame and stay
// valid after a co_await.
engine::Routine RoadNetManager::NavigateFreely(Vector3 startPos, Vector3 destPos,
                                               std::function<void(NavigationPath)> finalResult) {
    NavigationPath result;
    const std::optional<OnRoadPosition> startOn = GetOnRoadPosition(startPos);
    const std::optional<OnRoadPosition> destOn = GetOnRoadPosition(destPos);

    // The two null tests come first, so the elements are compared only when both points were
    // located.
    if (!startOn || !destOn || startOn->belongingElement == destOn->belongingElement) {
        engine::Log::Info("[NavigateFreely]Both On Chunks");
        std::optional<std::vector<Vector3>> corners;
        if (navigationMeshPathFinder) corners = navigationMeshPathFinder->SearchForPath(startPos, destPos);
        // An invalid answer (no points at all) is no route.
        if (corners && !corners->empty()) {
            for (Vector3 p : *corners) result.nodes.push_back(PathNode::FromPosition(p));
            result.isFound = true;
        }
        finalResult(std::move(result));
        co_return;
    }

    std::vector<Candidate> candidates;
    // The dereference relies on each located point having a chunk, node or edge as its element,
    // the cases in which NeighborNodes gives a list.
    const std::vector<RoadNetNode*> destNodes = *destOn->NeighborNodes();
    const std::vector<RoadNetNode*> startNodes = *startOn->NeighborNodes();
    for (RoadNetNode* s : startNodes) {
        const AStarPathFindingResult r = Navigate(s, destNodes);
        if (r.isFound)
            if (auto points = r.ToNodesIncludingNavigationMeshPath()) {
                // Measured before the end legs exist, so the choice between candidates rests on
                // the part from start node to destination node.
                const float length = NavigationPath::DistanceOfPathNodes(*points);
                candidates.push_back({std::move(*points), length});
            }
        // One search per frame: a start on an edge has two nodes and so waits twice, whether or
        // not a way was found.
        co_await engine::NextFrame{};
    }
    if (candidates.empty()) {
        finalResult(std::move(result));
        co_return;
    }
    size_t best = 0;
    // The strict comparison keeps the earlier candidate on a tie: lengths 40, 25, 25 choose index
    // 1.
    for (size_t i = 1; i < candidates.size(); ++i)
        if (candidates[i].length < candidates[best].length) best = i;
    std::vector<PathNode> route = std::move(candidates[best].points);

    // A start on a node needs no leg, because the route already begins at that node.
    if (dynamic_cast<RoadNetEdge*>(startOn->belongingElement)) {
        route.insert(route.begin(), PathNode::FromPosition(startOn->PositionOnNet()));
    } else if (dynamic_cast<RoadNetChunk*>(startOn->belongingElement)) {
        co_await engine::NextFrame{};
        auto corners = SearchForPathByNavigationMesh(startPos, route.front().GetPosition());
        if (!corners) {
            // The result is still untouched here, so the caller gets no points, not a route with a
            // gap.
            finalResult(std::move(result));
            co_return;
        }
        LogCorners(*corners);
        std::vector<PathNode> inner = Inner(*corners);
        // The leg's ends are left out because the route already begins with its last corner, and
        // startPos is put in front further down.
        route.insert(route.begin(), inner.begin(), inner.end());
    }

    if (dynamic_cast<RoadNetEdge*>(destOn->belongingElement)) {
        route.push_back(PathNode::FromPosition(destOn->PositionOnNet()));
    } else if (dynamic_cast<RoadNetChunk*>(destOn->belongingElement)) {
        co_await engine::NextFrame{};
        // The start leg only added points at the front, so the back is still the destination node
        // that the search reached.
        auto corners = SearchForPathByNavigationMesh(route.back().GetPosition(), destPos);
        if (!corners) {
            finalResult(std::move(result));
            co_return;
        }
        LogCorners(*corners);
        std::vector<PathNode> inner = Inner(*corners);
        route.insert(route.end(), inner.begin(), inner.end());
    }

    // Added after both legs, as these read route.front() and route.back() as road nodes.
    route.insert(route.begin(), PathNode::FromPosition(startPos));
    route.push_back(PathNode::FromPosition(destPos));
    result.nodes = std::move(route);
    result.isFound = true;
    finalResult(std::move(result));
}

}  // namespace Velmara3D::Functions::Navigation::RoadSystem
