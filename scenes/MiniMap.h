// SPDX-License-Identifier: MIT
#pragma once
// The minimap as scene data: the marker registry with its two corners from
// the site's "minimap" section, the site's picture drawn once into the
// renderer's pictures, the map's tool window (map, scale bar, tool bar), the
// marker templates (the walking person's arrow, the buildings' houses whose
// click opens the building's information panel, the scenery spots) and a
// ScenerySpot on the focal point of each of the site's scenery spots. The map window is
// opened from a tool button of the overview's and the person view's
// function groups. Main thread.

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/ui/function_bar/FunctionUnit.h"

namespace Velmara3D::Scenes {

inline constexpr const char* kMapWindowTemplate = "MapFunctionWindow";
inline constexpr const char* kMiniMapPlayerSignTemplate = "MiniMapPlayerSign";
inline constexpr const char* kMiniMapScenerySpotTemplate = "MiniMapScenerySpot";
// The picture id of the site's map picture.
inline constexpr const char* kSiteMapPicture = "minimap/site";

// Registers the map window and the marker templates. The window reads the
// site (view bounds, scale lengths) from the scene's SiteRoot when it is built.
void RegisterMiniMapTemplates(engine::Runtime& rt);
// The scene's marker registry (once) with its corners at the site's map
// corners; on a client also the scenery spots (after the focal points are
// built) and, with a renderer, the site's picture.
void BuildMiniMap(engine::Runtime& rt, engine::Object* site, bool server);
// The function bar's unit that opens the map window.
std::shared_ptr<UI::FunctionUnit> MapFunctionUnit(engine::Object& controlTarget);

}  // namespace Velmara3D::Scenes
