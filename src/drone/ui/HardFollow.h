// SPDX-License-Identifier: MIT
#pragma once
// A rigid follower (the external camera's mount): every frame it sits at the
// target's position plus `offset` and turns with the target's yaw, keeping
// its own pitch and roll. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Tolvik::VavodIdudazore {

class HardFollow : public engine::Component {
  public:
    engine::Vector3 offset;
    engine::Ref<engine::Object> target;

    void Update() override;
};

}  // namespace Tolvik::VavodIdudazore
