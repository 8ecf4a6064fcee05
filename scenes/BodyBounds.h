// SPDX-License-Identifier: MIT
#pragma once
// Where a player's body may be in the main scene: over the site's ground
// rectangle, from a little below the ground to well above the highest roof.
// The server refuses bodies outside it (BodySync::allowedBounds).

#include "engine/core/Object.h"

namespace Velmara3D::Scenes {

// Metres below and above the ground's height that a body may reach. A drone
// may climb 120 m above a take-off spot on the highest roof (about 21 m).
inline constexpr float kBodyDepthBelowGround = 10;
inline constexpr float kBodyHeightAboveGround = 150;

// Sets BodySync::allowedBounds from the site object's ground; a missing site
// leaves no bounds (every finite position passes).
void SetBodyBoundsFromSite(engine::Object* site);

}  // namespace Velmara3D::Scenes
