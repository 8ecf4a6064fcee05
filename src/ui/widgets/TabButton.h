// SPDX-License-Identifier: MIT
#pragma once
// One tab of a TabButtonsGroup. Every frame `ison` follows whether its group's active tab is
// its index; derived buttons add their own looks by overriding Update (calling this one).
// Click (also bound to an engine::ui::Button on the same object at start) makes it the
// active tab. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Velmara3D::UI::Basic {

class TabButtonsGroup;

class TabButton : public engine::Component {
  public:
    engine::Ref<TabButtonsGroup> tabButtonsGroup;
    // Assigned by the group at its start.
    int index = 0;
    bool ison = false;

    void Click();
    void Start() override;
    void Update() override;

  private:
    engine::Subscription click_;
};

}  // namespace Velmara3D::UI::Basic
