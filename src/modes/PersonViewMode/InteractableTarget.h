// SPDX-License-Identifier: MIT
#pragma once
// The base of everything a walking person can use (a switch, a checkpoint, a
// sticker). The central interaction probe makes an object its target when the
// view ray hits it, then hands it the person's interaction input every frame
// until the ray moves on. A target either shows the probe's default prompt
// with its InteractionText or builds a panel of its own (ActivateInterface,
// removed again by DeactivateInterface). Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "src/input/InputProxy.h"
#include "src/ui/localization/LocalizedString.h"

namespace Velmara3D::Modes::PersonViewMode {

class PersonViewModeCentralInteraction;

class InteractableTarget : public engine::Component {
  public:
    // The probe that targets this object; set when it becomes the target.
    engine::Ref<PersonViewModeCentralInteraction> controller;

    // Every frame while this object is the target, with the person's
    // interaction proxy.
    virtual void GetInputFromPersonController(InputManagement::InputSystem::InputProxy& input) = 0;
    // This object became the target and shows its own panel.
    virtual void ActivateInterface() = 0;
    // The panel ActivateInterface made; null when there is none.
    virtual engine::Object* GetCustomInterface() = 0;
    // The probe moved on from this target; its own panel goes. Must be safe
    // to call when the panel is already gone.
    virtual void DeactivateInterface() = 0;
    virtual bool DisableInteractionDot() const { return false; }
    // True: the probe shows its default prompt with InteractionText and
    // calls neither ActivateInterface nor DeactivateInterface.
    virtual bool UseDefaultInteractionText() const { return true; }
    virtual UI::Basic::Localization::LocalizedString InteractionText() const = 0;
};

}  // namespace Velmara3D::Modes::PersonViewMode
