// SPDX-License-Identifier: MIT
#include "src/world/season/SeasonAdditionalController.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Velmara3D::Functions::SkyAndWeather {

// Gathers the tree controllers once in Start, so trees created later are not known here. Update
// then compares the sky's month with the winter list and hands one leaf material to the trees when
// the answer flips.
void SeasonAdditionalController::Start() {
    _treeSeasonControllers.clear();
    for (TreeSeasonController* c : runtime().FindObjectsOfType<TreeSeasonController>(true))
        _treeSeasonControllers.emplace_back(c);
}

void SeasonAdditionalController::Update() {
    if (!environmentManager) return;
    const int month = environmentManager->Clock().Month();
    isInWinter = std::find(winterMonths.begin(), winterMonths.end(), month) != winterMonths.end();
    if (isInWinter != _isInWinter) {
        const engine::render::Material& leaves = isInWinter ? leavesWinterMaterial : leavesNormalMaterial;
        for (const auto& tree : _treeSeasonControllers)
            if (tree) tree->SetMaterial(leaves, 0);
    }
    // Without this the change would count as new on every frame.
    _isInWinter = isInWinter;
}

}  // namespace Velmara3D::Functions::SkyAndWeather
