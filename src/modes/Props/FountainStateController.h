// SPDX-License-Identifier: MIT
#pragma once
// A fountain: its water (`fountainObject`) is active exactly while `isOn`,
// on every peer, checked every frame so that a state that arrives with the
// object's spawn shows at once. Main thread only.

#include "engine/core/Ref.h"
#include "src/modes/Props/ToggleStateController.h"

class FountainStateController : public ToggleStateController {
  public:
    engine::Ref<engine::Object> fountainObject;

    void Update() override;
};
