// SPDX-License-Identifier: MIT
#pragma once
// The site's plants as scene objects: the root "vegetation" under the site
// object with one child per vegetation group ("hedges", "bushes", "trees_02",
// "trees_03", "trees_05", "trees_08", "trees_09"; every group, even one the
// site lists no plants for), and in each group one plant per position of the
// site data, named "<group> <index>". A tree is a "Trunk", a "Crown" and a
// flat "Shade" on the ground under it; a bush or a hedge is one mesh of its
// own. Each tree kind has its own shape, size and colours; every plant of a
// kind shares the same meshes, and each part draws with one renderer, so the
// whole vegetation is about 70 draws of at most 240 triangles each.
//
// Every tree has a TreeSeasonController over its crown (the conifers keep
// theirs all year), and the scene gets one SeasonAdditionalController that
// gives them winter leaves in December, January and February.
// Client scenes only (the server draws nothing). Main thread, once per scene.

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/env/SkyTimeWeather.h"
#include "engine/render/Material.h"

namespace Velmara3D::Scenes {

inline constexpr const char* kVegetationRootName = "vegetation";
inline constexpr const char* kTrunkName = "Trunk";
inline constexpr const char* kCrownName = "Crown";
inline constexpr const char* kShadeName = "Shade";

// The leaves the deciduous trees take in winter and again after it.
engine::render::Material WinterLeavesMaterial();
engine::render::Material NormalLeavesMaterial();

// Builds the plants of the site data on `site` (the object CreateSite made)
// and the season switch reading `sky`, which must outlive the scene. Returns
// the "vegetation" root; null without a site.
engine::Object* BuildVegetation(engine::Runtime& rt, engine::Object* site, const engine::env::SkyTimeWeather& sky);

}  // namespace Velmara3D::Scenes
