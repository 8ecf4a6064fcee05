// SPDX-License-Identifier: MIT
#pragma once
// Rebuilds this element's layout at once every frame (for layouts whose children change size
// without telling anyone).

#include "engine/core/Component.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Velmara3D::UI::Basic {

class LayoutUpdater : public engine::Component {
  public:
    engine::ui::RectTransform* _rt = nullptr;

    void Awake() override { _rt = engine::ui::GetRectTransform(gameObject()); }
    void Update() override {
        if (_rt) engine::ui::LayoutRebuilder::ForceRebuild(object());
    }
};

}  // namespace Velmara3D::UI::Basic
