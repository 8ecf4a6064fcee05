// SPDX-License-Identifier: MIT
#pragma once
// A tab button of the main menu whose underline grows to full width while it is the active
// tab and shrinks away otherwise, moving `lerp` (clamped to 0..1) of the way each frame.

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/widgets/TabButton.h"

namespace Velmara3D::UI::Basic {

class MenuMainTabButton : public TabButton {
  public:
    // The underline's object.
    engine::Ref<engine::Object> line;
    engine::ui::RectTransform* _rt = nullptr;
    float lerp = 0.2f;

    void Start() override;
    void Update() override;
};

}  // namespace Velmara3D::UI::Basic
