// SPDX-License-Identifier: MIT
#include "src/drone/ui/WarningPopUp.h"

#include "src/drone/ui/ShowText.h"

namespace Tolvik::VavodIdudazore {

// Matches the panel to `isShow`, then refreshes text and bar colour only while it is shown, so a
// hidden pop-up keeps its last contents.
void WarningPopUp::Update() {
    if (engine::Object* panel = mainPanel.get())
        if (panel->activeSelf() != isShow) panel->SetActive(isShow);
    if (!isShow) return;
    ShowText(label.get(), textToDisplay);
    const size_t type = static_cast<size_t>(warningType);
    if (auto* bar = barLine.get())
        if (type < colors.size()) bar->color = colors[type];
}

}  // namespace Tolvik::VavodIdudazore
