// SPDX-License-Identifier: MIT
#include "src/modes/Props/ToggleInteraction.h"

#include "engine/core/Object.h"
#include "src/modes/PersonViewMode/PersonViewModeCentralInteraction.h"

using Velmara3D::Modes::PersonViewMode::PersonViewModeCentralInteraction;

// Links the probe's button to a ToggleStateController. ActivateInterface is the gate: it sets
// isActivated only for an authorized controller, and input, label refresh and deactivation all
// return early without that flag. A press changes nothing locally; the label follows once isOn
// does.
void ToggleInteraction::GetInputFromPersonController(Velmara3D::InputManagement::InputSystem::InputProxy& input) {
    if (!isActivated || !input.GetButtonDown("Action")) return;
    if (ToggleStateController* c = stateController.get()) c->SetState(!*c->isOn);
}

void ToggleInteraction::ActivateInterface() {
    ToggleStateController* c = stateController.get();
    if (!c || !c->authorized) return;
    isActivated = true;
    ShowButton(true);
    // Refreshes the label at once, so the button doesn't keep another target's text until the next
    // frame.
    Update();
}

void ToggleInteraction::DeactivateInterface() {
    // The button belongs to the probe, so a switch that never showed it must not hide it.
    if (!isActivated) return;
    isActivated = false;
    ShowButton(false);
}

void ToggleInteraction::Update() {
    if (!isActivated) return;
    ToggleStateController* c = stateController.get();
    PersonViewModeCentralInteraction* probe = controller.get();
    auto* text = probe ? probe->mobileInteractionText.get() : nullptr;
    if (!c || !text) return;
    const std::string& wanted = *c->isOn ? openStateText : closeStateText;
    if (!(text->text == Velmara3D::UI::Basic::Localization::LocalizedString(wanted))) text->text = wanted;
}

void ToggleInteraction::ShowButton(bool shown) {
    PersonViewModeCentralInteraction* probe = controller.get();
    if (engine::Object* button = probe ? probe->mobileInteractionButton.get() : nullptr) button->SetActive(shown);
}
