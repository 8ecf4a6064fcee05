// SPDX-License-Identifier: MIT
#include "src/ui/widgets/TabButtonsGroup.h"

#include "src/ui/widgets/TabButton.h"

namespace Velmara3D::UI::Basic {

// Keeps the selected tab and announces it; the index is stored before the event is raised, so
// subscribers already read the new one.
void TabButtonsGroup::SetActiveTab(int i) {
    currentActiveTab = i;
    onSetActiveTab.Invoke(i);
}

void TabButtonsGroup::Start() {
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        // An empty slot is skipped but still uses up its number, so indices match array positions.
        if (TabButton* b = tabButtons[i].get()) {
            b->index = static_cast<int>(i);
            b->tabButtonsGroup = this;
        }
    }
}

}  // namespace Velmara3D::UI::Basic
