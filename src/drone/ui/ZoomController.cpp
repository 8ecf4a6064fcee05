// SPDX-License-Identifier: MIT
#include "src/drone/ui/ZoomController.h"

#include "src/drone/DroneAdvancedController.h"

namespace Tolvik::VavodIdudazore {

// Clears all marks first, then activates at most one and hands it the zoom to print.
void ZoomController::Update() {
    DroneAdvancedController* advanced = drone.get();
    if (!advanced) return;
    for (auto& button : zoomLevelButtons)
        if (ZoomLevelButton* b = button.get()) b->isActive = false;
    for (auto& button : zoomLevelButtons) {
        ZoomLevelButton* b = button.get();
        // With base levels 5, 2, 1 and zoom 3, the 2 wins; in ascending order 1 would.
        if (!b || b->zoomBaseLevel > advanced->currentZoom) continue;
        b->isActive = true;
        b->zoomLevel = advanced->currentZoom;
        break;
    }
}

}  // namespace Tolvik::VavodIdudazore
