// SPDX-License-Identifier: MIT
#pragma once
// The pages that follow a TabButtonsGroup: on every tab change it calls OnSetActivePage with
// the previous and the new index (equal when the active tab is clicked again), then takes the
// new index. Derived groups (the main menu's) show and hide `pages` there. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Velmara3D::UI::Basic {

class TabButtonsGroup;

class TabPageGroup : public engine::Component {
  public:
    int currentActiveIndex = 0;
    engine::Ref<TabButtonsGroup> tabButtons;
    std::vector<engine::Ref<engine::Object>> pages;

    // Called before currentActiveIndex becomes `now`. Empty here.
    virtual void OnSetActivePage(int last, int now) {}

    void Start() override;

  private:
    engine::Subscription sub_;
};

}  // namespace Velmara3D::UI::Basic
