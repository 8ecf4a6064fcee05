// SPDX-License-Identifier: MIT
#pragma once
// The site's static colliders, added to the drawn site under `root` (what
// BuildSiteGeometry made from `site`), all on the default layer:
//
//   Ground, Roads/Road <i>, Roads/Chunk <id>   a static box or prism on the
//                                              object itself, as its SiteCollider says
//   Buildings/<id>/Colliders/Wall <i>[ a|b|above]
//                                              a box along footprint edge i, on the
//                                              inside of the edge, as high as the
//                                              building; split around a site door that
//                                              stands on the edge (an opening as wide
//                                              as its leaves and as high as the
//                                              tallest leaf, a lintel above it)
//   Buildings/<id>/Colliders/Ceiling <floorId> a slab of the footprint under the top
//                                              of each floor (the last one is the roof);
//                                              the ground floor stands on the ground
//   Props/Fountain <id>                        the basin: a prism of its radius
//   Props/Switch <id>                          a post at its position and rotation
//   Props/Checkpoint <number>                  a trigger box around the checkpoint
//                                              (walked through; rays find it)
//
// Code that gives a prop its behaviour (switches, fountains, checkpoints)
// finds its object by that name under the site root's "Props". Door leaves
// are not built here: the door's own leaves carry kinematic colliders (a
// collider without a body follows its transform). Call once per root, on
// the main thread; the colliders join the physics world of the root's scene.

#include "engine/core/Object.h"
#include "src/world/site/SiteData.h"

namespace Velmara3D::World {

inline constexpr float kWallThicknessMetres = 0.3f;
inline constexpr float kSlabThicknessMetres = 0.2f;
inline constexpr float kFountainBasinHeightMetres = 0.5f;
inline constexpr float kSwitchPostWidthMetres = 0.25f;
inline constexpr float kSwitchPostHeightMetres = 1.2f;
inline constexpr float kCheckpointSizeMetres = 1.5f;
inline constexpr float kCheckpointHeightMetres = 2.2f;
// A door belongs to the footprint edge it stands on within this distance.
inline constexpr float kDoorOnEdgeMetres = 1.0f;

void BuildSiteColliders(engine::Object& root, const SiteData& site);

}  // namespace Velmara3D::World
