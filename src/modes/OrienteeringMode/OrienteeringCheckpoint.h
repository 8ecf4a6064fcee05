// SPDX-License-Identifier: MIT
#pragma once
// One checkpoint of the orienteering mode, a target of the person view's
// probe: while targeted it shows its own one-text panel and checks in when
// the "Action" button goes down. Part of the orienteering mode's object, so
// it exists while that mode does. Main thread only.

#include <string>

#include "engine/core/Ref.h"
#include "src/modes/OrienteeringMode/OrienteeringModeController.h"
#include "src/modes/PersonViewMode/InteractableTarget.h"
#include "src/modes/PersonViewMode/SimpleInteractionPanel.h"

namespace Velmara3D::Modes::OrienteeringMode {

inline constexpr const char* kCheckpointPromptText = "orienteering-checkpoint-prompt";

class OrienteeringCheckpoint : public PersonViewMode::InteractableTarget {
  public:
    engine::Ref<OrienteeringModeController> modeController;
    int checkpointNumber = 0;
    engine::Ref<PersonViewMode::SimpleInteractionPanel> _customInterfaceInstance;
    std::string interfaceTemplate = PersonViewMode::kSimpleInteractionPanelTemplate;
    UI::Basic::Localization::LocalizedString interactionText;

    void GetInputFromPersonController(InputManagement::InputSystem::InputProxy& input) override;
    // Builds the panel under the probe's custom panel root (nothing without one).
    void ActivateInterface() override;
    engine::Object* GetCustomInterface() override;
    // Removes the panel; nothing when it is already gone.
    void DeactivateInterface() override;
    bool UseDefaultInteractionText() const override { return false; }
    UI::Basic::Localization::LocalizedString InteractionText() const override { return interactionText; }
};

}  // namespace Velmara3D::Modes::OrienteeringMode
