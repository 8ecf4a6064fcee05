// SPDX-License-Identifier: MIT
#pragma once
// Creates the drawn site under `root`: ground, roads and buildings, each with
// a MeshRenderer and, where something collides, a SiteCollider. The tree:
//
//   Ground                              (walkable box collider, top at the ground height)
//   Roads/Road <i> (<point1>, <point2>) one flat quad per edge, areaWidth each side of
//                                       its centre line, at the edge's middle facing along it
//   Roads/Junction <key>                a disc just under the roads at every node that has
//                                       edges, as wide as its widest road
//   Roads/Chunk <id>                    the chunk's border polygon, filled, under the roads
//   Buildings/<buildingId>              at the footprint's centroid on the ground; footprint
//   collider
//     Exterior                          the whole prism (hidden in an inside view)
//     Interior                          faint whole prism; only with supportInteriorView,
//                                       built inactive (shown only in an inside view)
//     Floors/<floorId>                  the floor's prism at its own height, drawn a little
//                                       inside and below the exterior so that the two
//                                       surfaces never meet (they would flicker)
//       Highlight                       a faint glowing shell just around the floor, built inactive
//
// Names are the site file's keys so that later code finds objects by path
// ("Buildings/library/Floors/F2"). Everything is built in the outside-view
// state. `site` is meant to be what LoadSiteData gives; for records made in
// code, a road or chunk naming a missing node is left out with an error log
// line. Call once per root on the main thread; the objects belong to `root`.
// Shrinking floors around the centroid keeps them inside footprints that are
// star-shaped around it, as every footprint of the sample site is.

#include "engine/core/Object.h"
#include "src/world/site/SiteData.h"

namespace Velmara3D::World {

// Heights of the flat layers above their nodes. The gaps are what a 24-bit
// depth buffer still tells apart at 300 m with a 0.3 m near plane (about
// 2 cm); roads and junctions share a colour, so where they overlap any
// flicker between them cannot be seen.
inline constexpr float kRoadLiftMetres = 0.06f;
inline constexpr float kJunctionLiftMetres = 0.05f;
inline constexpr float kChunkLiftMetres = 0.03f;
inline constexpr float kGroundThicknessMetres = 1;
// Floor prisms shrink around the footprint's centroid and stop this far
// below the next floor; highlights grow around it.
inline constexpr float kFloorInsetScale = 0.97f;
inline constexpr float kFloorGapMetres = 0.2f;
inline constexpr float kHighlightScale = 1.02f;

void BuildSiteGeometry(engine::Object& root, const SiteData& site);

}  // namespace Velmara3D::World
