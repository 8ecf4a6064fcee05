// SPDX-License-Identifier: MIT
#pragma once
// Developer aid: writes the geometry of one rectangle into a text label every frame.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Velmara3D::UI {

class WindowDebugger : public engine::Component {
public:
    engine::Ref<engine::Object> observed;     // the object whose rectangle is shown
    engine::Ref<engine::ui::Text> text;       // taken from this object when unset

    void Update() override;
};

}  // namespace Velmara3D::UI
