// SPDX-License-Identifier: MIT
#pragma once
// The site's places in the main scene: one FocalPoint per focal point of the
// site file, under the site root's "FocalPoints" (in an object per sign
// group, named as the group, for the points of an overview group) and named
// by its site id,
// and the label layer "FocalPointLabels" at the bottom of the main canvas,
// in which each point shows its label, except the points inside a building
// (on its floors or in its interior), which its inspection labels. The label
// and information-panel templates are registered here. The dedicated server
// shows nothing and gets the points without a layer. Main thread, once per
// scene, after the site is built.

#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/world/focal/FocalPoint.h"

namespace Velmara3D::Scenes {

inline constexpr const char* kFocalPointsRoot = "FocalPoints";
inline constexpr const char* kPersonNavigationModeTemplate = "mode-person-navigation";
inline constexpr const char* kFocalPointLabelLayer = "FocalPointLabels";

// Builds them; nothing when `site` is null.
void BuildPlaces(engine::Runtime& rt, engine::Object* site, engine::Object& mainCanvas, bool server);

// Registers the navigation mode's template ("person-navigation-mode" above
// the person view: the route and straight lines its owner sees, and its
// function group with the navigation window) and the window's template.
void RegisterNavigationModeTemplate(engine::Runtime& rt);

// Shows or hides the site's focal points of sign group `group` (and so their
// labels); nothing for a group the site does not have.
void SetSiteFocalPointGroupActive(engine::Runtime& rt, int group, bool on);

// The scene's focal point of site id `id`, or null (for the buildings and the
// minimap, which name the site's points by id).
Functions::Inspection::FocalPoint* FindSiteFocalPoint(engine::Runtime& rt, std::string_view id);

}  // namespace Velmara3D::Scenes
