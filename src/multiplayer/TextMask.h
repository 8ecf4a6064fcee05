// SPDX-License-Identifier: MIT
#pragma once
// Network test harness: copies the text of `from` into the text beside it
// every frame while `from` is set. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Velmara3D::Multiplayer {

class TextMask : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> from;
    void Update() override;
};

}  // namespace Velmara3D::Multiplayer
