// SPDX-License-Identifier: MIT
#include "src/input/touch/JoyStickPlatformCheck.h"

#include "engine/core/Application.h"

// Decides once, from the platform alone, whether the referenced controls object is active.
void JoyStickPlatformCheck::Start() {
    if (engine::Object* controls = mobileControls.get())
        controls->SetActive(engine::Application::isMobilePlatform());
}
