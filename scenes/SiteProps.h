// SPDX-License-Identifier: MIT
#pragma once
// The site's doors, fountains and switches as networked scene objects: each
// gets a NetworkIdentity whose scene id comes from its site id (so it is the
// same on every peer), its state controller started in the state the site
// file gives, the person view's switch target and what is seen of it (door
// leaves that swing, a fountain whose water runs). Main thread, once per
// scene, after the site's colliders are built.

#include <cstdint>
#include <string_view>

#include "engine/core/Object.h"

namespace Velmara3D::Scenes {

// The scene id of the site's door, fountain or switch `siteId`; never 0 and
// never the game server's.
uint64_t SiteToggleSceneId(std::string_view siteId);

// Builds them under the site root's "Props"; nothing when `site` is null.
void BuildSiteProps(engine::Object* site);

}  // namespace Velmara3D::Scenes
