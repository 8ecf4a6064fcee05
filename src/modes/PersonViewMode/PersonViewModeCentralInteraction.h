// SPDX-License-Identifier: MIT
#pragma once
// The probe at the centre of the person view: every `checkInterval` seconds
// it casts the view ray (2 m in first-person view, 4 m in third-person view)
// and takes the InteractableTarget on the hit object or its nearest ancestor
// as the target. A new target shows the default prompt with its text, or
// builds its own panel under `customPanelRoot`; the aiming dot fades in
// after any hit. Every frame the target receives the person's interaction
// input. Runs on the owner's copy of the person view only.
//
// Targets and panels are held weakly: a target destroyed while it is
// targeted counts as left (its panel goes with it), and removing a panel
// that its target already removed does nothing. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "src/modes/PersonViewMode/InteractableTarget.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::Modes::PersonViewMode {

class PersonViewModeController;

class PersonViewModeCentralInteraction : public engine::Component {
  public:
    static constexpr float kFirstPersonRaycastDistance = 2;  // metres
    static constexpr float kThirdPersonRaycastDistance = 4;  // metres
    static constexpr float kCheckIntervalSeconds = 0.3f;
    // The dot moves this fraction of the way per second (clamped per probe).
    static constexpr float kDotFadeRate = 10;

    engine::Ref<PersonViewModeController> controller;
    float firstPersonRaycastDistance = kFirstPersonRaycastDistance;
    float thirdPersonRaycastDistance = kThirdPersonRaycastDistance;
    engine::Ref<engine::Object> defaultInteractionPanel;
    engine::Ref<UI::Basic::Localization::LocalizedText> defaultInteractionText;
    engine::Ref<InteractableTarget> currentTarget;
    engine::Ref<InteractableTarget> _currentTarget;
    engine::Ref<engine::Object> customPanelRoot;
    engine::Ref<engine::ui::CanvasGroup> interactionDot;
    float _interactionDotTargetAlpha = 0;
    engine::Ref<engine::Object> _customPanel;
    float checkInterval = kCheckIntervalSeconds;
    // Game time of the last probe; the first frame probes at once.
    double lastCheckTime = -1e9;
    engine::Ref<engine::ui::Canvas> mainCanvas;
    engine::Ref<engine::Object> mobileInteractionButton;
    engine::Ref<UI::Basic::Localization::LocalizedText> mobileInteractionText;

    // One probe now (see the class comment); nothing without a controller.
    void Probe();

    void Update() override;

  private:
    // The target changed (or the one held was destroyed): swap prompts and panels.
    void SwitchTarget();
};

}  // namespace Velmara3D::Modes::PersonViewMode
