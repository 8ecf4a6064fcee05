// SPDX-License-Identifier: MIT
#include "src/ui/widgets/TabButton.h"

#include "engine/ui/Button.h"
#include "src/ui/widgets/TabButtonsGroup.h"

namespace Velmara3D::UI::Basic {

// Links a tab to its group both ways: a click sends `index` to the group, and Update reads the
// active tab back. Without a group, clicks do nothing and `ison` is false.
void TabButton::Click() {
    if (TabButtonsGroup* g = tabButtonsGroup.get()) g->SetActiveTab(index);
}

void TabButton::Start() {
    if (auto* b = GetComponent<engine::ui::Button>())
        click_ = b->onClick.Subscribe([this] { Click(); });
}

void TabButton::Update() {
    TabButtonsGroup* g = tabButtonsGroup.get();
    ison = g && g->currentActiveTab == index;
}

}  // namespace Velmara3D::UI::Basic
