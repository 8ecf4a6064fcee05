// SPDX-License-Identifier: MIT
#pragma once
// Shows the mobile control set on touch platforms and hides it elsewhere, at
// start. On a desktop the set stays off: its stick would write (0, 0) over
// the keyboard's move input every frame, and its look panel would take the
// mouse's drags on the right half of the screen. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class JoyStickPlatformCheck : public engine::Component {
  public:
    engine::Ref<engine::Object> mobileControls;

    void Start() override;
};
