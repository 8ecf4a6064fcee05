// SPDX-License-Identifier: MIT
#pragma once
// The main scene's road net ("Road Net": RoadNetManager and its
// NavigationMeshPathFinder) and the navigation mesh the route search walks,
// built from the drawn site `site` (null: an empty net, no mesh). The mesh is
// kept in the data folder under kNavMeshCacheFolder, so a later start with
// the same site loads it. The dedicated server routes nobody (the route
// search serves the local player's navigation mode) and gets no mesh.
// Main thread, once per scene.

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Velmara3D::Scenes {

inline constexpr const char* kNavMeshCacheFolder = "navmesh";

engine::Object* BuildRoads(engine::Runtime& rt, engine::Object* site, bool server);

}  // namespace Velmara3D::Scenes
