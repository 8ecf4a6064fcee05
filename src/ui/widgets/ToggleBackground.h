// SPDX-License-Identifier: MIT
#pragma once
// Fades a toggle's background group in while the toggle is on and out while it is off,
// moving a fifth of the way each frame.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"

namespace Velmara3D::UI::Basic {

class ToggleBackground : public engine::Component {
  public:
    engine::Ref<engine::ui::Toggle> toggle;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    float lerp = 1;  // kept for scene data; not read

    void Update() override {
        auto* t = toggle.get();
        auto* g = canvasGroup.get();
        if (!t || !g) return;
        g->alpha += ((t->isOn() ? 1.0f : 0.0f) - g->alpha) * 0.2f;
    }
};

}  // namespace Velmara3D::UI::Basic
