// SPDX-License-Identifier: MIT
#pragma once
// The person view's tool window: a selector between third-person view (item
// 0) and first-person view (item 1) that follows the view every frame, and
// the preset teleport points. The control target is the person view's mode
// object. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "src/ui/function_bar/IControlTargetConnection.h"
#include "src/ui/widgets/HorizontalSelector.h"

namespace Velmara3D::Modes::PersonViewMode {

class PersonViewModeController;

inline constexpr const char* kPersonViewSettingsWindowTemplate = "PersonViewSettingsFunctionWindow";
inline constexpr const char* kThirdPersonViewText = "pv-view-third-person";
inline constexpr const char* kFirstPersonViewText = "pv-view-first-person";

class PersonViewSettingsFunctionWindow : public engine::Component, public UI::IControlTargetConnection {
  public:
    engine::Ref<engine::Object> controller;
    engine::Ref<PersonViewModeController> personViewModeController;
    engine::Ref<UI::Basic::HorizontalSelector> viewSelector;
    // Where the buttons of the preset teleport points go ("Teleport <i>",
    // labelled with the point's object name as a text id), one per point of
    // the person view's Teleport, made at initialisation.
    engine::Ref<engine::Object> teleportRoot;

    void SetController(engine::Object* controlTarget) override;
    // Fills and sets the selector (a selection of 0 then sets third-person
    // view, any other first-person view) and makes the teleport buttons.
    void OnTargetInitialize() override;
    // TeleportTo(index) of the Teleport on the person view's object.
    void Teleport(int index);
    // Enters the navigation mode without a destination.
    void GotoNavigationMode();

    void Update() override;

  private:
    void ShowView();
    void AddTeleportButtons();
    engine::Subscription selection_;
};

// Registers the window's template: the view selector with its two arrows.
void RegisterPersonViewSettingsWindowTemplate(engine::Runtime& rt);

}  // namespace Velmara3D::Modes::PersonViewMode
