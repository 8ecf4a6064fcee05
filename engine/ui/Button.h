// SPDX-License-Identifier: MIT
#pragma once
// A clickable widget: a left click that starts and ends on it raises onClick,
// unless it is not interactable (own flag or a canvas group above) or not
// active and enabled.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& d) override;
    // Raises onClick as a click would (for keyboard submit); ignored when not
    // interactable.
    void Press();
};

}  // namespace engine::ui
