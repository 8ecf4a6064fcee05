// SPDX-License-Identifier: MIT
#pragma once
// The site's records, kept on the root object of the drawn site so that the
// code built on the site (road network, focal points, buildings, doors,
// minimap, checkpoints, vegetation) reads them from the scene:
// runtime.FindObjectOfType<SiteRoot>()->data. Lives, and is valid, as long
// as that object. Main thread only; nobody changes the records after load.

#include "engine/core/Component.h"
#include "src/world/site/SiteData.h"

namespace Velmara3D::World {

class SiteRoot : public engine::Component {
  public:
    explicit SiteRoot(SiteData d) : data(std::move(d)) {}
    const SiteData data;
};

}  // namespace Velmara3D::World
