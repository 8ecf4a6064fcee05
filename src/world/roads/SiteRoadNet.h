// SPDX-License-Identifier: MIT
#pragma once
// The site's road net and navigation geometry, made from the site's records
// and its drawn objects. Main thread, once per scene.

#include "engine/core/Object.h"
#include "engine/nav/NavGeometry.h"
#include "src/world/site/SiteData.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

inline constexpr const char* kRoadNetObjectName = "Road Net";
inline constexpr const char* kNavigationAgentObjectName = "Navigation Agent";

// Creates "Road Net" under `parent` (null: a root of the active scene) with
// a RoadNetManager and a NavigationMeshPathFinder (its agent a child object),
// then one object per node, edge and chunk of `site`, in file order. The
// manager numbers and links them at its start. A road or chunk naming a
// missing node is left out with an error line.
engine::Object* BuildRoadNet(engine::Object* parent, const World::SiteData& site);

// What a person walks on in the drawn site under `siteRoot` (the top faces
// of the ground, roads and chunks, sloped roads included) and what blocks
// them (buildings, fountain basins).
engine::nav::NavGeometry SiteNavGeometry(const engine::Object& siteRoot);

}  // namespace Velmara3D::Functions::Navigation::RoadSystem
