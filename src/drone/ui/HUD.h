// SPDX-License-Identifier: MIT
#pragma once
// The flight screen's pitch ladder: `dynamic` moves `ku` pixels per degree
// of the drone's pitch and turns with its roll. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Tolvik::VavodIdudazore {

class HUD : public engine::Component {
  public:
    engine::Ref<engine::Object> dynamic;
    engine::Ref<engine::Object> drone;  // the drone's object
    float ku = 4;                       // pixels per degree

    void Update() override;
};

}  // namespace Tolvik::VavodIdudazore
