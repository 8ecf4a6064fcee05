// SPDX-License-Identifier: MIT
#include "engine/ui/Button.h"

namespace engine::ui {

// Turns left clicks into onClick through Press, which drops them while inactive, disabled or not
// interactable.
void Button::OnPointerClick(PointerEventData& d) {
    if (d.button != PointerButton::Left) return;
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine::ui
