// SPDX-License-Identifier: MIT
#include "src/drone/ui/FlightStatusMonitor.h"

#include "engine/ui/LayoutRebuilder.h"
#include "src/drone/ui/ShowText.h"

namespace Tolvik::VavodIdudazore {

// Moves one text between the plain label and the alarm box according to `statusType`. The label is
// emptied while the box is in use, so the text never shows twice; in the normal state the alarm
// text keeps its last id inside the hidden box.
void FlightStatusMonitor::Update() {
    engine::Object* box = alarmBox.get();
    if (statusType == StatusType::normal) {
        if (box) box->SetActive(false);
        ShowText(normalText.get(), displayText);
    } else {
        if (box) box->SetActive(true);
        ShowText(normalText.get(), "");
        // The error colours are the starting point, so a status that is neither normal nor a
        // warning gets them.
        engine::Color back = errorBackground, fore = errorFore;
        if (statusType == StatusType::warningA) {
            back = warningABackground;
            fore = warningAFore;
        } else if (statusType == StatusType::warningB) {
            back = warningBBackground;
            fore = warningBFore;
        }
        if (auto* image = alarmImage.get()) image->color = back;
        if (auto* text = alarmText.get()) {
            if (auto* label = LabelOf(*text)) label->color = fore;
            ShowText(text, displayText);
        }
    }
    if (box) engine::ui::LayoutRebuilder::MarkLayoutForRebuild(*box);
}

}  // namespace Tolvik::VavodIdudazore
