// SPDX-License-Identifier: MIT
#include "src/drone/ui/ZoomLevelButton.h"

#include "engine/ui/RectTransform.h"
#include "src/drone/ui/DroneNumberFormat.h"
#include "src/drone/ui/ShowText.h"

namespace Tolvik::VavodIdudazore {

// Derives size, text and colour from `isActive`; the size is applied even when there is no label.
void ZoomLevelButton::Refresh() {
    if (auto* rect = engine::ui::GetRectTransform(rectTransform.get()))
        rect->SetSizeDelta(isActive ? activeSize : inactiveSize);
    engine::ui::Text* text = label.get();
    if (!text) return;
    // Trailing zeros are dropped, so a zoom of 2.04 shows "2×" and 2.5 shows "2.5×".
    SetLabel(text, isActive ? FormatNumber(RoundHalfEven(zoomLevel, 1)) + "×" : FormatNumber(zoomBaseLevel));
    text->color = isActive ? activeColor : inactiveColor;
}

}  // namespace Tolvik::VavodIdudazore
