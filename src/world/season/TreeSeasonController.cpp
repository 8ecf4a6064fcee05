// SPDX-License-Identifier: MIT
#include "src/world/season/TreeSeasonController.h"

namespace Velmara3D::Functions::SkyAndWeather {

// Writes the material into each non-empty renderer for slot 0 and ignores calls for other slots or
// evergreen plants.
void TreeSeasonController::SetMaterial(const engine::render::Material& mat, int index) {
    if (ignoreSeason || index != 0) return;
    for (const auto& r : renderers)
        if (r) r->material = mat;
}

}  // namespace Velmara3D::Functions::SkyAndWeather
