// SPDX-License-Identifier: MIT
#pragma once
// A row of tab buttons with one active tab. At start it numbers its buttons 0 to n-1 in array
// order and becomes their group. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Velmara3D::UI::Basic {

class TabButton;

class TabButtonsGroup : public engine::Component {
  public:
    std::vector<engine::Ref<TabButton>> tabButtons;
    int currentActiveTab = 0;
    // Raised with the new tab index on every SetActiveTab, the same tab included.
    engine::Event<int> onSetActiveTab;

    void SetActiveTab(int i);
    void Start() override;
};

}  // namespace Velmara3D::UI::Basic
