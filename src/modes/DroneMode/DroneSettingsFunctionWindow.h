// SPDX-License-Identifier: MIT
#pragma once
// The drone simulation mode's tool window: speed and positioning mode (the
// three speed modes with GPS, then attitude flying), the view (drone camera
// or external), the speed unit, the three guide lines, and the gimbal and
// zoom rates. It shows the current values every frame, so changes made with
// the sticks or the keyboard show too; a user's change goes straight to the
// drone. The control target is the simulation mode's object. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/ui/function_bar/IControlTargetConnection.h"
#include "src/ui/widgets/HorizontalSelector.h"

namespace Tolvik::VavodIdudazore {

class DroneSimulationModeController;

inline constexpr const char* kDroneSettingsWindowTemplate = "DroneSettingsFunctionWindow";
// The speed selector's item that stands for attitude flying.
inline constexpr int kAttitudeSelectorIndex = 3;

class DroneSettingsFunctionWindow : public engine::Component, public Velmara3D::UI::IControlTargetConnection {
  public:
    engine::Ref<DroneSimulationModeController> controller;
    engine::Ref<Velmara3D::UI::Basic::HorizontalSelector> speedModeSelector, viewModeSelector, speedUnitSelector;
    engine::Ref<engine::ui::Slider> gimbalSpeedSlider, zoomSpeedSlider;
    engine::Ref<engine::ui::Text> gimbalSpeedText, zoomSpeedText;
    engine::Ref<engine::ui::Toggle> lineToggle1, lineToggle2, lineToggle3;
    bool _inSet = false;

    void SetController(engine::Object* controlTarget) override;
    // Fills the selectors' items, subscribes the change handlers once and shows the values.
    void OnTargetInitialize() override;
    // Shows the drone's current values without acting on them.
    void UpdateUI();

    // What the user's changes do (also the handlers' bodies).
    void OnSpeedSelected(int index);
    void OnViewSelected(int index);
    void OnUnitSelected(int index);
    void OnGimbalSpeed(float value);
    void OnZoomSpeed(float value);
    void OnLineToggled(int line, bool shown);

    void Update() override { UpdateUI(); }

  private:
    engine::SubscriptionBag subscriptions_;
    bool subscribed_ = false;
};

// Registers the window's template.
void RegisterDroneSettingsWindowTemplate(engine::Runtime& rt);

}  // namespace Tolvik::VavodIdudazore
