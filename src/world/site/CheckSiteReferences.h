// SPDX-License-Identifier: MIT
#pragma once
// The second pass of reading a site file: keys are unique (node keys, building
// ids, floor ids within a building, focal point ids, door, fountain and switch
// ids together, chunk ids, checkpoint numbers), every reference names an
// existing record (edge ends, chunk nodes, building location nodes and focal
// points, focal points' buildings and sign groups, floor focal points), no
// edge joins a node to itself or repeats another edge. Throws SiteFormatError
// with the path of the first faulty field; used only by ParseSiteData.

#include "src/world/site/SiteData.h"

namespace Velmara3D::World {

void CheckSiteReferences(const SiteData& site);

}  // namespace Velmara3D::World
