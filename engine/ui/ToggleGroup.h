// SPDX-License-Identifier: MIT
#pragma once
// Keeps at most one of its toggles on. With `allowSwitchOff` false, clicking
// the toggle that is on leaves it on.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off (raising their events), even without allowSwitchOff.
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

  private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // `on` was switched on: the others go off.
    void NotifyToggleOn(Toggle* on, bool notify);
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
