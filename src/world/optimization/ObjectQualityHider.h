// SPDX-License-Identifier: MIT
#pragma once
// Hides chosen objects on the quality levels above `maximumQualityLevel`: at
// start each object is active exactly when `maximumQualityLevel` is at least
// the engine's current quality level (engine::render::QualitySettings).
// Later changes of the level do not act on it. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Velmara3D::Optimization {

class ObjectQualityHider : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Object>> objects;  // empty entries are skipped
    int maximumQualityLevel = 4;

    void Start() override;
};

}  // namespace Velmara3D::Optimization
