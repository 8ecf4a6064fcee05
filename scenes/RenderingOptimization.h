// SPDX-License-Identifier: MIT
#pragma once
// What a client's main scene does to draw less:
// - "OptimizationManager": the frame-rate watchdog over the eight vegetation
//   groups, its level from the profile's "graphics-generalquality";
// - "OptimizationPerformer": the buildings' interior shells switched off in
//   every mode but the building inspection;
// - a DistanceObjectCuller on every bush and hedge: drawn only while the
//   camera is within kSmallPlantCullMetres (the overview's default view
//   still shows them; zoomed far out they go);
// - an ObjectQualityHider over the trees' ground shades, shown up to
//   quality level kShadeMaximumQualityLevel.
// Main thread, once per scene, after BuildVegetation and BuildBuildings.

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Velmara3D::Scenes {

inline constexpr float kSmallPlantCullMetres = 320;
inline constexpr int kShadeMaximumQualityLevel = 4;

// `site` is the object CreateSite made and `vegetation` the root that
// BuildVegetation returned; either may be null (that part is left out).
void BuildRenderingOptimization(engine::Runtime& rt, engine::Object* site, engine::Object* vegetation);

}  // namespace Velmara3D::Scenes
