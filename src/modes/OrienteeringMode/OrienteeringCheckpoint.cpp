// SPDX-License-Identifier: MIT
#include "src/modes/OrienteeringMode/OrienteeringCheckpoint.h"

#include "engine/core/Runtime.h"
#include "src/modes/PersonViewMode/PersonViewModeCentralInteraction.h"

namespace Velmara3D::Modes::OrienteeringMode {

// Lets the person view's probe target a checkpoint: a press of the button is passed to the mode as
// a CheckIn with this checkpoint's number, and a prompt panel lives from activation to
// deactivation, tracked by _customInterfaceInstance.
void OrienteeringCheckpoint::GetInputFromPersonController(InputManagement::InputSystem::InputProxy& input) {
    if (!input.GetButtonDown("Action")) return;
    if (auto* mode = modeController.get()) mode->CheckIn(checkpointNumber);
}

void OrienteeringCheckpoint::ActivateInterface() {
    PersonViewMode::PersonViewModeCentralInteraction* probe = controller.get();
    engine::Object* root = probe ? probe->customPanelRoot.get() : nullptr;
    if (!root) return;
    engine::Object* panel = runtime().Instantiate(interfaceTemplate, root);
    _customInterfaceInstance =
        engine::Ref<PersonViewMode::SimpleInteractionPanel>(panel ? panel->GetComponent<PersonViewMode::SimpleInteractionPanel>() : nullptr);
    // Empty when the template gave no object or one without the panel component; the label is then
    // skipped.
    if (auto* p = _customInterfaceInstance.get())
        if (auto* label = p->label.get()) label->text = kCheckpointPromptText;
}

engine::Object* OrienteeringCheckpoint::GetCustomInterface() {
    auto* p = _customInterfaceInstance.get();
    return p ? p->gameObject() : nullptr;
}

// Can be called twice, since the lookup gives null once the panel is gone;
// OrienteeringModeController::OnDestroy relies on this.
void OrienteeringCheckpoint::DeactivateInterface() {
    if (engine::Object* panel = GetCustomInterface()) runtime().Destroy(panel);
    _customInterfaceInstance.reset();
}

}  // namespace Velmara3D::Modes::OrienteeringMode
