// SPDX-License-Identifier: MIT
#pragma once
// The one call a scene makes for the site: reads the site file and, when it
// is sound, creates an object named "Site" under `parent` (null: a root of
// the active scene) holding a SiteRoot with the records and the drawn
// geometry of BuildSiteGeometry below it. A file that cannot be read or is
// refused is logged as an error (the message names the file, the key path
// and the reason) and gives null; nothing is created then. Main thread.

#include <filesystem>

#include "engine/core/Object.h"
#include "src/world/site/LoadSiteData.h"

namespace Velmara3D::World {

inline constexpr const char* kSiteObjectName = "Site";

engine::Object* CreateSite(engine::Object* parent,
                           const std::filesystem::path& file = kSiteAssetPath);

}  // namespace Velmara3D::World
