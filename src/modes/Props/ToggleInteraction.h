// SPDX-License-Identifier: MIT
#pragma once
// The switch of a door, fountain or light as a target of the person view's
// probe. While targeted and the controller is `authorized`, the probe's
// on-screen interaction button shows `openStateText` when the state is on
// and `closeStateText` when off, and the button "Action" sends
// SetState(not isOn) with the state this peer sees. An unauthorized switch
// shows no button and ignores "Action". Main thread only.

#include <string>

#include "engine/core/Ref.h"
#include "src/modes/PersonViewMode/InteractableTarget.h"
#include "src/modes/Props/ToggleStateController.h"

class ToggleInteraction : public Velmara3D::Modes::PersonViewMode::InteractableTarget {
  public:
    engine::Ref<ToggleStateController> stateController;
    std::string closeStateText;  // text id, shown while off
    std::string openStateText;   // text id, shown while on
    bool isActivated = false;
    Velmara3D::UI::Basic::Localization::LocalizedString interactionText;

    void GetInputFromPersonController(Velmara3D::InputManagement::InputSystem::InputProxy& input) override;
    void ActivateInterface() override;
    engine::Object* GetCustomInterface() override { return nullptr; }
    void DeactivateInterface() override;
    bool UseDefaultInteractionText() const override { return false; }
    Velmara3D::UI::Basic::Localization::LocalizedString InteractionText() const override {
        return interactionText;
    }

    void Update() override;

  private:
    void ShowButton(bool shown);
};
