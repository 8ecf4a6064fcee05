// SPDX-License-Identifier: MIT
#pragma once
// One zoom mark of the flight screen: the active one (chosen by its
// ZoomController) is larger, coloured and shows the current zoom with one
// decimal and "×"; the others show their base level. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Text.h"

namespace Tolvik::VavodIdudazore {

class ZoomLevelButton : public engine::Component {
  public:
    bool isActive = false;
    float zoomBaseLevel = 1;
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::Object> rectTransform;  // this mark's rectangle
    float zoomLevel = 1;
    engine::Vector2 inactiveSize{36, 36};
    engine::Vector2 activeSize{52, 52};
    engine::Color inactiveColor{1, 1, 1, 0.7f};
    engine::Color activeColor{1, 0.85f, 0.2f, 1};

    // The mark's look for its current values (what Update does).
    void Refresh();
    void Update() override { Refresh(); }
};

}  // namespace Tolvik::VavodIdudazore
