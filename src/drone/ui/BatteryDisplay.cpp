// SPDX-License-Identifier: MIT
#include "src/drone/ui/BatteryDisplay.h"

#include "engine/core/Object.h"
#include "src/drone/ui/DroneNumberFormat.h"
#include "src/drone/ui/ShowText.h"

namespace Tolvik::VavodIdudazore {
namespace {

// Repaints the battery rings and recolours both texts each frame from percentage alone. The two
// thresholds pick the band, which decides the rings shown, their fill and the text colours.
constexpr engine::Color kWhite{1, 1, 1, 1};

// Switches the object only when its state differs; a hidden ring keeps its old fill until it is
// shown again.
void Ring(engine::ui::Image* ring, bool shown, float fill) {
    if (!ring) return;
    if (ring->object().activeSelf() != shown) ring->object().SetActive(shown);
    if (shown) ring->SetFillAmount(fill);
}

}  // namespace

void BatteryDisplay::Update() {
    engine::ui::Text* percent = batteryPercentage.get();
    engine::ui::Text* time = timeEstimation.get();
    SetLabel(percent, FormatNumber(RoundHalfEven(static_cast<double>(percentage) * 100, 0)));
    engine::Color percentColour = green, timeColour = kWhite;
    if (percentage >= yellowline) {
        Ring(greenRing.get(), true, percentage);
        // Lower rings stop at their thresholds: 0.5 fills green to 0.5, yellow to 0.3 and red to
        // 0.15.
        Ring(yellowRing.get(), true, yellowline);
        Ring(redRing.get(), true, redline);
    } else if (percentage >= redline) {
        Ring(greenRing.get(), false, 0);
        Ring(yellowRing.get(), true, percentage);
        Ring(redRing.get(), true, redline);
        percentColour = yellow;
    } else {
        Ring(greenRing.get(), false, 0);
        Ring(yellowRing.get(), false, 0);
        Ring(redRing.get(), true, percentage);
        percentColour = red;
        timeColour = red;
    }
    if (percent) percent->color = percentColour;
    // Only the colour of this text is set here, not its wording.
    if (time) time->color = timeColour;
}

}  // namespace Tolvik::VavodIdudazore
