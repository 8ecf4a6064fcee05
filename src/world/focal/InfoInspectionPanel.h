// SPDX-License-Identifier: MIT
#pragma once
// The information panel: the name and description of an inspectable (a
// building, or one place), its two mode buttons and one navigation entry per
// destination it offers. Picking a destination while the person view is
// current enters the navigation mode toward it; in any other mode nothing
// happens. The panel lives from its creation until Close destroys it.
//
// To open one, call OpenInspectionPanel below (the minimap's building
// markers and the labels' "Information" buttons do). Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/ui/pages/PageAnimationManager.h"
#include "src/world/focal/IInspectable.h"

namespace Velmara3D::Functions::Inspection {

class FocalPoint;

inline constexpr const char* kInfoInspectionPanelTemplate = "InfoInspectionPanel";
inline constexpr const char* kNavigationDestinationTemplate = "NavigationDestination";
// The mode a destination enters, with a NavigationDestination as parameter.
inline constexpr const char* kPersonNavigationModeId = "person-navigation-mode";

class InfoInspectionPanel : public engine::Component {
  public:
    engine::Ref<UI::Basic::Localization::LocalizedText> titleHolder;
    engine::Ref<UI::Basic::Localization::LocalizedText> descriptionHolder;
    engine::Ref<engine::ui::Button> viewInSandboxModeButton;
    engine::Ref<engine::ui::Button> viewInBuildingInspectionModeButton;
    std::string navigationDestinationTemplate = kNavigationDestinationTemplate;
    engine::Ref<engine::Object> navigationDestinationParent;
    engine::Ref<UI::Basic::PageAnimationManager> animationManager;
    engine::Ref<IInspectable> InspectionTarget;

    // Shows InspectionTarget's texts and mode buttons and builds one entry
    // per destination, in order. Call once, after InspectionTarget is set.
    void Init();
    void Show();
    // Closes the page, then destroys the panel's object.
    void Close();
    // Enters the navigation mode toward `destination` when the local
    // player's current mode is the person view (or a kind of it); otherwise
    // nothing. The panel stays open. The mode learns InspectionTarget as
    // what the destination belongs to, except for a lone place's panel.
    void StartNavigation(FocalPoint* destination);

  private:
    engine::Routine CloseAndDestroy();
    double requestedAt_ = -1e9;  // real seconds of the last navigation request
    size_t requestedAtPathSize_ = 0;
};

// Opens a new information panel for `target` under `parent` (an object
// under a canvas): builds the panel template, sets InspectionTarget, Init,
// Show. Closes the panel this function opened before, if it is still open,
// so that one panel shows at a time. Returns the panel, or null when the
// template is not registered.
InfoInspectionPanel* OpenInspectionPanel(engine::Object& parent, IInspectable& target);
// The same for a focal point: the panel of its building when the buildings'
// registry knows the point's building, otherwise a panel of the point alone
// (its name, its detail and itself as the one destination). `parent` is as
// above.
InfoInspectionPanel* OpenInspectionPanel(engine::Object& parent, FocalPoint& point);

// Registers the panel and destination entry templates (again is harmless).
void RegisterInfoInspectionPanelTemplates(engine::Runtime& rt);

}  // namespace Velmara3D::Functions::Inspection
