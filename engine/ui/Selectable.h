// SPDX-License-Identifier: MIT
#pragma once
// Base of the widgets the user operates (button, toggle, slider, scroll bar,
// input field, dropdown): whether it is interactable, its visual state
// (normal, highlighted, pressed, selected, disabled) from the pointer and
// the keyboard focus, and the colour tint of its target graphic per state
// (faded over `colors.fadeDuration` of real time). A widget is interactable
// when its own flag is set and every canvas group above allows it; the
// state is re-evaluated every frame, so a group change shows on the next one.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition { None, ColorTint };

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic that takes the tints; the object's own graphic when unset.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Own flag and the canvas groups above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    // Takes the keyboard focus of the runtime's event system.
    void Select();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerEnter(PointerEventData& d) override;
    void OnPointerExit(PointerEventData& d) override;
    void OnPointerDown(PointerEventData& d) override;
    void OnPointerUp(PointerEventData& d) override;
    void OnSelect() override;
    void OnDeselect() override;

  protected:
    // Shows `state` (tints the target graphic). Derived widgets may add looks.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant);

  private:
    void StartTint(Color to, bool instant);

    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    SelectionState shown_ = SelectionState::Normal;
    bool everShown_ = false;
};

}  // namespace engine::ui
