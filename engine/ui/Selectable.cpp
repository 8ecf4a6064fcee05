// SPDX-License-Identifier: MIT
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTweens.h"

namespace engine::ui {
namespace {
// Alpha is scaled along with the colour channels, so the multiplier also affects opacity.
Color Scaled(Color c, float m) { return {c.r * m, c.g * m, c.b * m, c.a * m}; }
}  // namespace

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) {
        // Forgets a press in progress; otherwise enabling the control again would show it as
        // pressed.
        pointerDown_ = false;
        if (auto* es = runtime().GetSystem<EventSystem>(); es && es->selected() == gameObject())
            es->SetSelected(nullptr);
    }
    if (isActiveAndEnabled()) EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && EffectiveGroupState(gameObject()).interactable;
}

SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: a selected control keeps the Selected look while the pointer
    // hovers over it, and a press overrides both.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (!IsInteractable() || !object().activeInHierarchy()) return;
    EventSystem::Of(runtime()).SetSelected(gameObject());
}

void Selectable::Awake() {
    // A graphic assigned beforehand wins over the one found on this object.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { EvaluateAndTransition(true); }

void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    if (Graphic* g = targetGraphic.get()) {
        // The fade must stop before the tint is reset, or it would keep writing over the normal
        // colour.
        Tweens(runtime()).KillTarget(&g->tint);
        if (transition == Transition::ColorTint)
            g->tint = Scaled(colors.normalColor, colors.colorMultiplier);
    }
    shown_ = SelectionState::Normal;
    // Makes the next evaluation count as the first, so it applies even when the state is Normal.
    everShown_ = false;
}

void Selectable::Update() {
    // Polls because a surrounding group can change the effective state without calling this
    // object.
    if (currentSelectionState() != shown_) EvaluateAndTransition(false);
}

void Selectable::EvaluateAndTransition(bool instant) {
    SelectionState s = currentSelectionState();
    // An instant request goes through even in an unchanged state, which lets OnEnable reapply the
    // colour.
    if (everShown_ && s == shown_ && !instant) return;
    // Recorded even when the transition is not a colour tint, so Update does not evaluate the same
    // state again each frame.
    shown_ = s;
    everShown_ = true;
    DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    StartTint(Scaled(c, colors.colorMultiplier), instant);
}

void Selectable::StartTint(Color to, bool instant) {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    TweenManager& tweens = Tweens(runtime());
    // The tint's address identifies the fade. Ending the old one keeps two fades from writing the
    // same colour, and the new one starts from the tint reached so far.
    tweens.KillTarget(&g->tint);
    if (instant || colors.fadeDuration <= 0) {
        g->tint = to;
        return;
    }
    // The tween callbacks hold a raw pointer to the graphic. This weak reference lets the `alive`
    // check report that it is gone without extending the block's lifetime.
    std::weak_ptr<HandleBlock> block = g->handleBlock();
    tweens.To([g] { return g->tint; }, to, colors.fadeDuration, [g](Color c) { g->tint = c; },
              TweenOptions{.ease = EaseType::Linear,
                           .clock = TweenClock::Real,
                           .target = &g->tint,
                           .alive = [block] {
                               auto b = block.lock();
                               return b && b->alive;
                           }});
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerDown(PointerEventData& d) {
    if (d.button != PointerButton::Left) return;
    if (IsInteractable()) Select();
    // Asked again because Select passes control to the event system, and the state may differ once
    // it returns.
    pointerDown_ = IsInteractable();
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& d) {
    if (d.button != PointerButton::Left) return;
    // Cleared without asking whether the control is interactable, so a press cannot stay stuck if
    // it was disabled in between.
    pointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect() {
    // Set on this notification rather than in Select, so it also follows selections made directly
    // through the event system.
    hasSelection_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    EvaluateAndTransition(false);
}

}  // namespace engine::ui
