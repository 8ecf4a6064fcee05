// SPDX-License-Identifier: MIT
#include "src/drone/ui/GimbalIndicator.h"

#include <cmath>
#include <string>

#include "engine/ui/RectTransform.h"
#include "src/drone/DroneAdvancedController.h"
#include "src/drone/DroneController.h"
#include "src/drone/Gimbal.h"
#include "src/drone/ui/ShowText.h"

namespace Tolvik::VavodIdudazore {

// Reads the pitch through the chain from drone controller to advanced controller to gimbal, and
// leaves marker and label as they were if a link is absent. The display is switched on before that
// check, so it shows even without a gimbal.
void GimbalIndicator::Update() {
    if (engine::Object* d = display.get())
        if (!d->activeSelf()) d->SetActive(true);
    DroneController* controller = targetDrone.get();
    DroneAdvancedController* advanced = controller ? controller->advancedDroneController.get() : nullptr;
    Gimbal* gimbal = advanced ? advanced->gimbal.get() : nullptr;
    if (!gimbal) return;
    const float span = gimbal->maxX - gimbal->minX;
    auto* marker = engine::ui::GetRectTransform(indicator.get());
    auto* bar = engine::ui::GetRectTransform(parent.get());
    if (marker && bar && span != 0) {
        // With limits -90 and 30, a pitch of -30 is 60 / 120, half the bar's height.
        const float y = (gimbal->xAngle - gimbal->minX) / span * bar->rect().height;
        marker->SetAnchoredPosition({marker->anchoredPosition().x, y});
    }
    // Truncation goes toward zero, so -45.7 shows as -45°; a non-finite angle becomes 0 because
    // its integer cast would be undefined.
    const float whole = std::isfinite(gimbal->xAngle) ? std::trunc(gimbal->xAngle) : 0;
    SetLabel(label.get(), std::to_string(static_cast<long long>(whole)) + "°");
}

}  // namespace Tolvik::VavodIdudazore
