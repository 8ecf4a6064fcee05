// SPDX-License-Identifier: MIT
#pragma once
// The leaf renderers of one plant, whose material the season switch
// replaces. A plant that keeps its leaves all year (`ignoreSeason`) is left
// alone. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Velmara3D::Functions::SkyAndWeather {

class TreeSeasonController : public engine::Component {
  public:
    std::vector<engine::Ref<engine::render::MeshRenderer>> renderers;  // empty entries are skipped
    bool ignoreSeason = false;

    // Puts `mat` into material slot `index` of every renderer, unless
    // `ignoreSeason`. A renderer here has one slot (0): any other index
    // changes nothing.
    void SetMaterial(const engine::render::Material& mat, int index);
};

}  // namespace Velmara3D::Functions::SkyAndWeather
