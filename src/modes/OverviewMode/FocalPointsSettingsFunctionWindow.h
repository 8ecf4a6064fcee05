// SPDX-License-Identifier: MIT
#pragma once
// The overview's tool window: one switch per group of focal-point signs, in
// group order; a switch shows or hides its group at once. The control target
// is the overview's mode object. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "src/ui/function_bar/IControlTargetConnection.h"
#include "src/ui/widgets/Switcher.h"

namespace Velmara3D::Modes::OverviewMode {

class OverviewModeController;

inline constexpr const char* kFocalPointsSettingsWindowTemplate = "FocalPointsSettingsFunctionWindow";

class FocalPointsSettingsFunctionWindow : public engine::Component, public UI::IControlTargetConnection {
  public:
    engine::Ref<engine::Object> overviewModeControllerObject;
    engine::Ref<OverviewModeController> overviewModeController;
    std::vector<engine::Ref<UI::Basic::Switcher>> switchers;
    // Where the switches go when the window makes them (one per group, at
    // its initialisation, unless the template brought them).
    engine::Ref<engine::Object> rowsRoot;

    void SetController(engine::Object* controlTarget) override;
    // Sets the switches from the groups, then lets each switch drive its group.
    void OnTargetInitialize() override;
    // Switch i is on exactly when group i is active.
    void UpdateUI();

  private:
    engine::SubscriptionBag subscriptions_;
};

// Registers the window's template: a tool window with one labelled switch per
// sign group of the site (names from the site's records, "Landmarks" and
// "Buildings" without a site).
void RegisterFocalPointsSettingsWindowTemplate(engine::Runtime& rt);

}  // namespace Velmara3D::Modes::OverviewMode
