// SPDX-License-Identifier: MIT
#pragma once
// The first pass of reading a site file: every record with its own fields
// checked (types, ranges, unknown keys, footprints, ordered floors). Keys and
// references between records are checked afterwards by CheckSiteReferences.
// Throws SiteFormatError on the first fault; used only by ParseSiteData.

#include <nlohmann/json.hpp>

#include "src/world/site/SiteData.h"

namespace Velmara3D::World {

SiteData ReadSiteRecords(const nlohmann::json& root);

}  // namespace Velmara3D::World
