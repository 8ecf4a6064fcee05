// SPDX-License-Identifier: MIT
#include "src/world/roads/NavigationMeshPathFinder.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "src/world/roads/RoadNetElement.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

using engine::Vector3;
using engine::nav::NavPath;
using engine::nav::NavPathStatus;

namespace {

// Gathers the corners of a way over the navigation mesh from one or more queries. A partial answer
// is continued from its last corner until a query completes, and the joined list is then rid of
// consecutive repeats. The agent object is moved to each query's start, but the queries take their
// points from local values and not from it.
NavPath Query(const engine::nav::NavMesh* mesh, Vector3 from, Vector3 to) {
    return mesh ? mesh->FindPath(from, to) : NavPath{};
}

std::string CornerText(const std::vector<Vector3>& corners) {
    std::string s;
    for (size_t i = 0; i < corners.size(); ++i) s += (i ? "," : "") + VectorText(corners[i]);
    return s;
}

}  // namespace

std::optional<std::vector<Vector3>> NavigationMeshPathFinder::QueryOnce(Vector3 start,
                                                                        Vector3 destination) const {
    NavPath p = Query(navMesh.get(), start, destination);
    if (p.status == NavPathStatus::Invalid) return std::nullopt;
    // A member of a local is not moved implicitly on return, so without the move the list would be
    // copied.
    return std::move(p.corners);
}

std::optional<std::vector<Vector3>> NavigationMeshPathFinder::SearchForPath(Vector3 start,
                                                                            Vector3 destination) {
    if (navigationMeshAgent) navigationMeshAgent->transform().SetPosition(start);
    engine::Log::Info("[NavigationMeshPathFinder]Agent at " + VectorText(start));
    std::vector<Vector3> all;
    Vector3 cur = start;
    int partials = 0;
    while (true) {
        if (navigationMeshAgent) navigationMeshAgent->transform().SetPosition(cur);
        NavPath p = Query(navMesh.get(), cur, destination);
        engine::Log::Info("[NavigationMeshPathFinder]" + CornerText(p.corners));
        all.insert(all.end(), p.corners.begin(), p.corners.end());
        // A way without corners says nothing usable either.
        if (p.status == NavPathStatus::Invalid || p.corners.empty()) return std::vector<Vector3>{};
        // Must follow the test for empty corners, since back() needs an element.
        cur = p.corners.back();
        if (p.status == NavPathStatus::Complete) break;
        // With maxTryCount at 50, fifty partial answers are continued and the fifty-first gives
        // up; at 0 the first one does.
        if (++partials > maxTryCount) return std::nullopt;
    }
    engine::Log::Info("[NavigationMeshPathFinder]All " + CornerText(all));
    std::vector<Vector3> kept;
    constexpr float kSame = std::numeric_limits<float>::min();
    // Two parts A,B and B,C join to A,B,B,C and come out as A,B,C. Only the last kept point is
    // compared, so a way that returns to an earlier place keeps both visits.
    for (const Vector3& p : all)
        if (kept.empty() || Vector3::Distance(p, kept.back()) > kSame) kept.push_back(p);
    return kept;
}

}  // namespace Velmara3D::Functions::Navigation::RoadSystem
