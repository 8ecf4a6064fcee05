// SPDX-License-Identifier: MIT
#pragma once
// Creates the drawn site under `root`: ground, roads and buildings, each with
// a MeshRenderer and, where something collides, a SiteCollider. The tree:
//
//   Ground                              (walkable box collider, top at the ground height)
//   Roads/Road <i> (<point1>-<point2>)  one flat quad per edge, areaWidth each side of
//                                       its centre line, at the edge's middle facing along it
//   Roads/Junction <key>                a disc under every node that has edges
//   Roads/Chunk <id>                    the chunk's border polygon, filled
//   Buildings/<buildingId>              at the footprint's centroid on the ground; footprint collider
//     Exterior                          the whole prism (hidden in an inside view)
//     Interior                          faint whole prism; only with supportInteriorView,
//                                       built inactive (shown only in an inside view)
//     Floors/<floorId>                  the floor's prism at its own height, drawn a little
//                                       inside the exterior so that the two do not flicker
//       Highlight                       a glowing slab at the floor's base, built inactive
//
// Names are the site file's keys so that later code finds objects by path
// ("Buildings/library/Floors/F2"). Everything is built in the outside-view
// state. Call once per root on the main thread; the objects belong to `root`.

#include "engine/core/Object.h"
#include "src/world/site/SiteData.h"

namespace Velmara3D::World {

// Road surfaces sit this far above their nodes, and the ground below them.
inline constexpr float kRoadLiftMetres = 0.03f;
inline constexpr float kChunkLiftMetres = 0.02f;
inline constexpr float kGroundThicknessMetres = 1;
inline constexpr float kFloorInsetScale = 0.97f;  // floor prisms around the centroid
inline constexpr float kHighlightThicknessMetres = 0.15f;

void BuildSiteGeometry(engine::Object& root, const SiteData& site);

}  // namespace Velmara3D::World
