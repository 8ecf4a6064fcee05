// SPDX-License-Identifier: MIT
#include "src/world/focal/InfoInspectionPanel.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "src/modes/ModesManager.h"
#include "src/modes/PersonViewMode/PersonViewModeController.h"
#include "src/world/focal/BuildingLookup.h"
#include "src/world/focal/FocalPoint.h"
#include "src/world/focal/FocalPointInspectable.h"
#include "src/world/focal/NavigationDestination.h"
#include "src/world/focal/NavigationDestinationPicker.h"

namespace Velmara3D::Functions::Inspection {
namespace {

// The panel opened last by OpenInspectionPanel.
engine::Ref<InfoInspectionPanel> lastOpened;

// A second pick of a destination while the first one is on its way to the
// server would stack a second navigation mode; it is ignored for this long.
constexpr double kNavigationRequestSeconds = 2;

}  // namespace

// Fills an information panel from its target, takes it through opening and closing, and turns a
// picked destination into a request for the navigation mode. OpenInspectionPanel drives the
// sequence: close the previous panel, instantiate, set the target, Init, Show. Init adds entries
// without removing earlier ones, so a second call would double the list. Closing is a routine that
// outlasts the call, so an old panel can still be animating while its successor appears.
void InfoInspectionPanel::Init() {
    IInspectable* target = InspectionTarget.get();
    if (!target) return;
    if (auto* t = titleHolder.get()) t->text = target->Name();
    if (auto* d = descriptionHolder.get()) d->text = target->Description();
    if (auto* b = viewInSandboxModeButton.get()) b->object().SetActive(target->CanViewInSandBoxMode());
    if (auto* b = viewInBuildingInspectionModeButton.get())
        b->object().SetActive(target->CanViewInBuildingInspectionMode());
    engine::Object* parent = navigationDestinationParent ? navigationDestinationParent.get() : &object();
    for (FocalPoint* point : target->DestinationTargets()) {
        if (!point) continue;
        engine::Object* entry = runtime().Instantiate(navigationDestinationTemplate, parent);
        auto* picker = entry ? entry->GetComponent<NavigationDestinationPicker>() : nullptr;
        if (!picker) continue;
        entry->SetName("Destination " + point->object().name());
        picker->target = point;
        picker->Init(this);
    }
}

void InfoInspectionPanel::Show() {
    if (auto* page = animationManager.get()) page->OpenPage();
}

void InfoInspectionPanel::Close() {
    if (!object().activeInHierarchy()) {
        // An inactive panel has no visible page to close, so it goes at once without the routine.
        runtime().Destroy(&object());
        return;
    }
    StartRoutine(CloseAndDestroy());
}

engine::Routine InfoInspectionPanel::CloseAndDestroy() {
    UI::Basic::PageAnimationManager* page = animationManager.get();
    if (page) {
        page->ClosePage();
        engine::Ref<UI::Basic::PageAnimationManager> watched(page);
        // The wait also ends when the page manager itself is destroyed; otherwise the routine
        // would never finish.
        auto closed = [watched] { return !watched || watched->pageState == UI::Basic::PageState::Closed; };
        co_await engine::Until(closed);
    }
    runtime().Destroy(&object());
}

void InfoInspectionPanel::StartNavigation(FocalPoint* destination) {
    Modes::ModesManager* modes = Modes::ModesManager::Instance();
    if (!modes || !destination) return;
    // The cast accepts derived person view modes too, and fails when there is no current mode.
    if (!dynamic_cast<Modes::PersonViewMode::PersonViewModeController*>(modes->CurrentMode())) return;
    const double now = runtime().time().unscaledTime;
    // A repeat is dropped only while the mode path keeps its length. After a pick at 10.0 s, one
    // at 11.5 s is ignored, but one at 12.0 s passes, as does an earlier one if the path has
    // changed. The initial -1e9 lets the first pick through.
    if (modes->ModePath.size() == requestedAtPathSize_ && now - requestedAt_ < kNavigationRequestSeconds) return;
    requestedAt_ = now;
    requestedAtPathSize_ = modes->ModePath.size();
    // A lone place's panel shows the place itself: its destination belongs to nothing.
    IInspectable* belonging = InspectionTarget.get();
    if (dynamic_cast<FocalPointInspectable*>(belonging)) belonging = nullptr;
    modes->GotoMode(kPersonNavigationModeId, NavigationDestination{destination, belonging});
}

InfoInspectionPanel* OpenInspectionPanel(engine::Object& parent, IInspectable& target) {
    // Done before the new panel is built, so the old one closes even if the template turns out to
    // be missing.
    if (InfoInspectionPanel* previous = lastOpened.get()) previous->Close();
    engine::Object* o = parent.runtime().Instantiate(kInfoInspectionPanelTemplate, &parent);
    InfoInspectionPanel* panel = o ? o->GetComponent<InfoInspectionPanel>() : nullptr;
    if (!panel) return nullptr;
    // Init returns without filling anything when the target is not set yet.
    panel->InspectionTarget = &target;
    panel->Init();
    panel->Show();
    lastOpened = panel;
    return panel;
}

InfoInspectionPanel* OpenInspectionPanel(engine::Object& parent, FocalPoint& point) {
    IInspectable* target = BuildingLookup::FindInspectable(point.targetBuildingId);
    if (!target) {
        // An adapter from an earlier opening is reused, so opening the panel repeatedly does not
        // pile up components on the point.
        auto* own = point.GetComponent<FocalPointInspectable>();
        if (!own) own = point.object().AddComponent<FocalPointInspectable>();
        own->point = &point;
        target = own;
    }
    return OpenInspectionPanel(parent, *target);
}

}  // namespace Velmara3D::Functions::Inspection
