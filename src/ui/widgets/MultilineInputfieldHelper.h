// SPDX-License-Identifier: MIT
#pragma once
// Keeps a multi-line input field's caret over its label: every frame it rebuilds its own
// layout and copies the label's anchored position and size to the caret. The caret is the
// first descendant layout element on an object named "Caret" (the input field creates it, so
// it is looked for again each frame until found).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Velmara3D::UI::Basic {

class MultilineInputfieldHelper : public engine::Component {
  public:
    engine::Ref<engine::Object> _caret;
    engine::Ref<engine::Object> _rt;
    engine::Ref<engine::Object> label;

    void Awake() override { _rt = gameObject(); }
    void Update() override;
};

}  // namespace Velmara3D::UI::Basic
