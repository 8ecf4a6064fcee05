// SPDX-License-Identifier: MIT
#pragma once
// An on/off widget: a left click flips `isOn` and raises onValueChanged with
// the new value. The check mark graphic (`graphic`) is shown while on (its
// tint alpha 1, else 0). In a ToggleGroup at most one toggle is on; a group
// that does not allow switching off keeps the last one on.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Event<bool> onValueChanged;
    // The check mark.
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Sets the value and raises onValueChanged when it changed.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return group_.get(); }
    // Joins `g` (null: leaves its group). Joining while on turns the others off.
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& d) override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowMark();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
