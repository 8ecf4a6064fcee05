// SPDX-License-Identifier: MIT
#pragma once
// The minimap's picture of the site, drawn once from the site's own
// geometry: the ground, the trees, the walkable areas and roads, the
// fountains' basins and the buildings' footprints with an outline, on a
// plain background outside the ground. The picture spans the map's two
// corners as the map shows them: the left column is the left-bottom corner's
// x (the larger one), the top row the right-top corner's z (the smaller
// one), since both world axes run reversed on the map. Edges are smoothed
// by 2 x 2 samples per pixel. Pure function; any thread.

#include "engine/image/Picture.h"
#include "engine/math/Vector.h"
#include "src/world/site/SiteData.h"

namespace Velmara3D::World {

// How finely the picture is drawn, and its largest side (a site of 300 m is
// 1200 pixels wide; larger sites are drawn coarser).
inline constexpr float kSiteMapPixelsPerMetre = 4;
inline constexpr int kSiteMapMaxPixels = 2048;

inline constexpr engine::Color kSiteMapBackground{0.20f, 0.23f, 0.21f, 1};
inline constexpr engine::Color kSiteMapRoad{0.93f, 0.91f, 0.86f, 1};
inline constexpr engine::Color kSiteMapWater{0.35f, 0.62f, 0.88f, 1};
inline constexpr engine::Color kSiteMapTree{0.24f, 0.42f, 0.24f, 1};
inline constexpr engine::Color kSiteMapOutline{0.30f, 0.27f, 0.24f, 1};

// The picture's size in pixels for the corners: kSiteMapPixelsPerMetre,
// capped at kSiteMapMaxPixels on the longer side, at least 1 x 1.
engine::Vector2 SiteMapPictureSize(engine::Vector3 leftBottom, engine::Vector3 rightTop);

engine::image::Picture DrawSiteMapPicture(const SiteData& site, engine::Vector3 leftBottom, engine::Vector3 rightTop);

}  // namespace Velmara3D::World
