// SPDX-License-Identifier: MIT
#include "src/ui/widgets/StatusBarPrompt.h"

#include "src/ui/widgets/StatusBar.h"

namespace Velmara3D::UI::Basic {

// Writes and clears the shared status bar's temporary text on hover; with no bar awake both
// handlers do nothing, and the label itself changes in the bar's next Update.
void StatusBarPrompt::OnPointerEnter(engine::ui::PointerEventData&) {
    if (StatusBar::instance) StatusBar::instance->temporaryStatusText = promptText;
}

void StatusBarPrompt::OnPointerExit(engine::ui::PointerEventData&) {
    if (StatusBar::instance)
        StatusBar::instance->temporaryStatusText = Localization::LocalizedString{};
}

}  // namespace Velmara3D::UI::Basic
