// SPDX-License-Identifier: MIT
#pragma once
// The navigation mode's tool window: the route's length ("128m"), the
// destination ("<building> · <place>", or the place alone) and a button
// that leaves the mode, usable only while the mode is the current one. The
// control target is the navigation mode's object. Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/ui/function_bar/IControlTargetConnection.h"

namespace Velmara3D::Modes::NavigationMode {

class PersonNavigationModeController;

inline constexpr const char* kNavigationWindowTemplate = "NavigationFunctionWindow";
// Between the building's name and the place's name.
inline constexpr const char* kDestinationSeparator = "·";

class NavigationFunctionWindow : public engine::Component, public UI::IControlTargetConnection {
  public:
    engine::Ref<engine::Object> controllerObject;
    engine::Ref<PersonNavigationModeController> modeController;
    engine::Ref<engine::ui::Text> distanceHolder;
    engine::Ref<engine::ui::Text> destinationHolder;
    engine::Ref<engine::ui::Button> goBackButton;

    void SetController(engine::Object* controlTarget) override;
    void OnTargetInitialize() override { UpdateUI(); }
    void UpdateUI();
    // Leaves the mode when it is the current one; otherwise nothing.
    void QuitNavigation();

    // The texts the window shows for a mode (also without one: "0m", "").
    static std::string DistanceText(const PersonNavigationModeController* mode);
    static std::string DestinationText(const PersonNavigationModeController* mode);

    void Update() override;
};

// Registers the window's template.
void RegisterNavigationWindowTemplate(engine::Runtime& rt);

}  // namespace Velmara3D::Modes::NavigationMode
