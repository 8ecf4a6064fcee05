// SPDX-License-Identifier: MIT
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

// Holds the registered toggles and switches off either all of them or all but one. Both passes
// write isOn_ directly, because Toggle::Set would refuse to turn off the last one in an active
// group without allowSwitchOff.
void ToggleGroup::Register(Toggle* t) {
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Entries that now read null are swept out along the way.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r.get() || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Works on a copy, since a listener may join or leave the group and change toggles_ during the
    // loop.
    auto copy = toggles_;
    for (auto& r : copy) {
        Toggle* t = r.get();
        if (!t || t == on || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowMark();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    auto copy = toggles_;
    for (auto& r : copy) {
        Toggle* t = r.get();
        if (!t || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowMark();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

}  // namespace engine::ui
