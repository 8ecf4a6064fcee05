// SPDX-License-Identifier: MIT
#pragma once
// Gives the trees winter leaves while the sky's month is one of
// `winterMonths`, and the normal leaves again after. It acts only when the
// winter status changes, never on the frames in between, so other code may
// change a leaf material meanwhile. The status starts as "not winter": a
// start outside winter leaves the scene's own leaf materials in place.
//
// The trees are every TreeSeasonController of the loaded scenes at start,
// inactive ones included (a group hidden by the rendering optimization still
// changes with the season). Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/env/SkyTimeWeather.h"
#include "engine/render/Material.h"
#include "src/world/season/TreeSeasonController.h"

namespace Velmara3D::Functions::SkyAndWeather {

class SeasonAdditionalController : public engine::Component {
  public:
    // The scene's sky, time and weather model; must outlive this component.
    const engine::env::SkyTimeWeather* environmentManager = nullptr;
    std::vector<int> winterMonths{12, 1, 2};
    bool isInWinter = false;
    bool _isInWinter = false;  // the status of the previous frame
    std::vector<engine::Ref<TreeSeasonController>> _treeSeasonControllers;
    engine::render::Material leavesWinterMaterial;
    engine::render::Material leavesNormalMaterial;

    void Start() override;
    void Update() override;
};

}  // namespace Velmara3D::Functions::SkyAndWeather
