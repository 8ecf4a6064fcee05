// SPDX-License-Identifier: MIT
#pragma once
// The route search's way over the navigation mesh, in steps: a query that
// ends partial (its polygon bound ran out, or the mesh ends) is continued
// from where it stopped, up to maxTryCount times. Scene component next to
// RoadNetManager; `navMesh` is set by whoever builds the mesh (null: every
// query is invalid). Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavMesh.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

class NavigationMeshPathFinder : public engine::Component {
  public:
    engine::Object* navigationMeshAgent = nullptr;  // moved along as the search goes (diagnostic)
    int maxTryCount = 50;
    std::shared_ptr<const engine::nav::NavMesh> navMesh;

    // The corners from start to destination without repeats; an empty array
    // when a query is invalid; none after more than maxTryCount partial answers.
    std::optional<std::vector<engine::Vector3>> SearchForPath(engine::Vector3 start,
                                                              engine::Vector3 destination);
    // One query: its corners when it reports a way (complete or partial).
    std::optional<std::vector<engine::Vector3>> QueryOnce(engine::Vector3 start,
                                                          engine::Vector3 destination) const;
};

}  // namespace Velmara3D::Functions::Navigation::RoadSystem
