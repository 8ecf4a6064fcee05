// SPDX-License-Identifier: MIT
#include "src/app/ApplicationVersionController.h"

#include "engine/core/Application.h"

namespace Velmara3D::ApplicationManagement {

// The component that woke last becomes Instance; on destruction it is cleared only by its current
// holder, so an older one cannot blank it.
void ApplicationVersionController::Awake() { Instance = this; }

void ApplicationVersionController::Start() { version = engine::Application::version(); }

void ApplicationVersionController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace Velmara3D::ApplicationManagement
