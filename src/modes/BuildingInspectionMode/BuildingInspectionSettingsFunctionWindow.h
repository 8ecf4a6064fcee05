// SPDX-License-Identifier: MIT
#pragma once
// The inspection's tool window: a switch that shows or hides every label of
// the inspection at once, and, for a building with an interior, a switch
// between the outside and the inside view (a tip says when the building has
// none). The control target is the inspection's mode object. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "src/ui/function_bar/IControlTargetConnection.h"
#include "src/ui/widgets/Switcher.h"

namespace Velmara3D::Modes::BuildingInspectionMode {

class BuildingInspectionModeController;

inline constexpr const char* kBuildingInspectionSettingsWindowTemplate = "BuildingInspectionSettingsFunctionWindow";

class BuildingInspectionSettingsFunctionWindow : public engine::Component, public UI::IControlTargetConnection {
  public:
    engine::Ref<engine::Object> controller;
    engine::Ref<BuildingInspectionModeController> buildingInspectionModeController;
    engine::Ref<UI::Basic::Switcher> showLabel;
    engine::Ref<UI::Basic::Switcher> showInterior;
    engine::Ref<engine::Object> interiorNotSupportedTip;

    void SetController(engine::Object* controlTarget) override;
    // Shows the current state, then lets the switches drive the labels and the view.
    void OnTargetInitialize() override;
    // The label switch is on exactly while the label layer is active; the
    // view switch (or the tip) as the building allows.
    void UpdateUI();

  private:
    engine::SubscriptionBag subscriptions_;
};

// Registers the window's template: two labelled switches and the tip.
void RegisterBuildingInspectionSettingsWindowTemplate(engine::Runtime& rt);

}  // namespace Velmara3D::Modes::BuildingInspectionMode
