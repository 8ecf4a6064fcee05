// SPDX-License-Identifier: MIT
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

// Flips an on/off state on a click and keeps it in step with an optional group. Changes made
// through the toggle itself pass through Set, which may refuse to switch off, then stores the
// state, informs the group, updates the mark and raises the event.
void Toggle::SetGroup(ToggleGroup* g) {
    if (group_.get() == g) return;
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = g;
    if (g) {
        g->Register(this);
        if (isOn_) g->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* g = group_.get();
    if (!on && g && g->isActiveAndEnabled() && !g->allowSwitchOff && isActiveAndEnabled()) {
        // The last toggle of such a group stays on.
        bool othersOn = false;
        for (auto& t : g->toggles())
            if (t.get() && t.get() != this && t->isOn_) othersOn = true;
        if (!othersOn) return;
    }
    isOn_ = on;
    // isOn_ is already set here, so the group does not look empty while the others go off. Their
    // false events come before this toggle's true.
    if (on && g && g->isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    ShowMark();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowMark() {
    if (Graphic* mark = graphic.get()) mark->tint.a = isOn_ ? 1.0f : 0.0f;
}

void Toggle::OnPointerClick(PointerEventData& d) {
    if (d.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowMark();
}

void Toggle::Start() { ShowMark(); }

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

}  // namespace engine::ui
