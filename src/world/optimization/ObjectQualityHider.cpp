// SPDX-License-Identifier: MIT
#include "src/world/optimization/ObjectQualityHider.h"

#include "engine/render/QualitySettings.h"

namespace Velmara3D::Optimization {

// Decides once for all objects: with the default maximum of 4, level 4 shows them and level 5
// hides them.
void ObjectQualityHider::Start() {
    const bool show = maximumQualityLevel >= engine::render::QualitySettings::qualityLevel;
    for (const auto& o : objects)
        if (o) o->SetActive(show);
}

}  // namespace Velmara3D::Optimization
