// SPDX-License-Identifier: MIT
#include "src/ui/widgets/TabPageGroup.h"

#include "src/ui/widgets/TabButtonsGroup.h"

namespace Velmara3D::UI::Basic {

// Subscribes once, at start, so `tabButtons` must be set by then; without it no tab change reaches
// OnSetActivePage.
void TabPageGroup::Start() {
    TabButtonsGroup* g = tabButtons.get();
    if (!g) return;
    sub_ = g->onSetActiveTab.Subscribe([this](int i) {
        OnSetActivePage(currentActiveIndex, i);
        currentActiveIndex = i;
    });
}

}  // namespace Velmara3D::UI::Basic
