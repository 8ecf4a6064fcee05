// SPDX-License-Identifier: MIT
#include "src/multiplayer/TestModePlayerController.h"

#include "engine/core/Runtime.h"
#include "src/multiplayer/TestModeController.h"

namespace Velmara3D::Multiplayer {

// Searches the live TestModeControllers for the local player's and sends the request through it;
// the first match ends the search, so one call sends one request.
bool TestModePlayerController::CreateMode() {
    for (auto* controller : runtime().FindObjectsOfType<TestModeController>())
        if (controller->isLocalPlayer()) {
            controller->CreateMode(1);
            return true;
        }
    return false;
}

}  // namespace Velmara3D::Multiplayer
