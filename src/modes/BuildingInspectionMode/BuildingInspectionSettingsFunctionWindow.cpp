// SPDX-License-Identifier: MIT
#include "src/modes/BuildingInspectionMode/BuildingInspectionSettingsFunctionWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "src/modes/BuildingInspectionMode/BuildingInspectionModeController.h"
#include "src/modes/BuildingInspectionMode/BuildingInspectionUIController.h"
#include "src/ui/function_bar/FunctionBarTemplates.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::Modes::BuildingInspectionMode {
namespace {

using engine::ui::Place;
using BuildingMode = Functions::Building::BuildingController::BuildingMode;

// Builds the tool window from a template and ties its two switches to the inspection mode.
// SetController finds the mode on the control target and has to run before OnTargetInitialize,
// which copies the current state into the switches and then subscribes handlers bound to that
// mode. From there a toggle acts on the label layer directly, or on the view by way of the mode's
// UI controller. UpdateUI carries state the other way, from the mode and its building into the
// switches.
constexpr float kRowHeight = 36;
constexpr float kSwitchWidth = UI::Basic::kRowSwitcherWidth;

engine::Object* Label(engine::Object& parent, const char* name, const char* textId, float rightInset) {
    engine::Object* label = engine::ui::CreateUIObject(name, &parent);
    engine::ui::GetRectTransform(label)->Stretch({12, 0}, {rightInset, 0});
    auto* text = label->AddComponent<engine::ui::Text>();
    text->fontSize = 18;
    text->alignment = engine::ui::TextAnchor::MiddleLeft;
    // The text takes no pointer hits, so it cannot block a control it overlaps.
    text->raycastTarget = false;
    label->AddComponent<UI::Basic::Localization::LocalizedText>()->text = textId;
    return label;
}

engine::Object* Row(engine::Object& parent, const char* name) {
    engine::Object* row = engine::ui::CreateUIObject(name, &parent);
    Place(row, {0, 1}, {1, 1}, {0.5f, 1}, {0, kRowHeight});
    return row;
}

// A switch at the right end of `row`.
UI::Basic::Switcher* AddSwitch(engine::Object& row) { return UI::Basic::BuildRowSwitcher(row); }

// Shown without a report: the switch starts where the state is.
void Show(UI::Basic::Switcher& s, bool on) {
    // Both flags are set ahead of SetValue so that it receives the value already held. UpdateUI
    // can run while the handlers are subscribed, and a report there would drive the mode from a
    // mere refresh.
    s.isOn = s._isOn = on;
    s.SetValue(on);
}

}  // namespace

void BuildingInspectionSettingsFunctionWindow::SetController(engine::Object* controlTarget) {
    controller = engine::Ref<engine::Object>(controlTarget);
    // A null target, or one without the mode component, leaves this Ref empty; UpdateUI then shows
    // the labels as off and the tip in place of the view switch.
    buildingInspectionModeController = engine::Ref<BuildingInspectionModeController>(
        controlTarget ? controlTarget->GetComponent<BuildingInspectionModeController>() : nullptr);
}

void BuildingInspectionSettingsFunctionWindow::OnTargetInitialize() {
    UpdateUI();
    // Drops the handlers of an earlier call. Otherwise each repeat would add another pair, still
    // bound to the mode captured back then.
    subscriptions_.Clear();
    // The handlers capture this Ref by value, so a toggle after the mode is gone finds null and
    // does nothing. Setting another controller does not redirect them until this method runs
    // again.
    engine::Ref<BuildingInspectionModeController> mode = buildingInspectionModeController;
    if (auto* s = showLabel.get())
        subscriptions_ += s->onChanged.Subscribe([mode](bool on) {
            auto* m = mode.get();
            if (auto* layer = m ? m->descriptionManager.get() : nullptr) layer->object().SetActive(on);
        });
    if (auto* s = showInterior.get())
        subscriptions_ += s->onChanged.Subscribe([mode](bool on) {
            auto* m = mode.get();
            if (auto* ui = m ? m->uiController.get() : nullptr)
                ui->SwitchToMode(on ? BuildingMode::InspectionInsideView : BuildingMode::OutsideView);
        });
}

void BuildingInspectionSettingsFunctionWindow::UpdateUI() {
    BuildingInspectionModeController* mode = buildingInspectionModeController.get();
    if (auto* s = showLabel.get()) {
        auto* layer = mode ? mode->descriptionManager.get() : nullptr;
        // activeSelf is the layer's own flag, the one the label handler sets through SetActive, so
        // the switch agrees with its last toggle even under an inactive parent.
        Show(*s, layer && layer->object().activeSelf());
    }
    auto* building = mode ? mode->targetBuilding.get() : nullptr;
    // True only with a building present, which is what allows the unguarded building-> further
    // down.
    const bool interior = building && building->supportInteriorView;
    if (auto* s = showInterior.get()) {
        if (interior) Show(*s, building->buildingMode == BuildingMode::InspectionInsideView);
        // The switch's parent is toggled rather than the switch alone, so that what shares the row
        // goes with it.
        if (s->object().parent()) s->object().parent()->SetActive(interior);
    }
    if (auto* tip = interiorNotSupportedTip.get()) tip->SetActive(!interior);
}

void RegisterBuildingInspectionSettingsWindowTemplate(engine::Runtime& rt) {
    rt.RegisterTemplate(kBuildingInspectionSettingsWindowTemplate, [](engine::Object& root) {
        UI::MakeInterfaceObject(root);
        UI::ToolWindowParts parts = UI::BuildToolWindow(root, {.size = {340, 170}});
        engine::Object* rows = engine::ui::CreateUIObject("Rows", parts.content);
        engine::ui::GetRectTransform(rows)->Stretch({8, 8}, {8, 8});
        auto* column = rows->AddComponent<engine::ui::VerticalLayoutGroup>();
        column->spacing = 6;
        column->childControlWidth = true;
        // The column sets widths only, and each row keeps the height given by Row. Three rows with
        // their gaps take 3 * 36 + 2 * 6 = 120.
        column->childControlHeight = false;
        column->childForceExpandWidth = true;
        column->childForceExpandHeight = false;
        auto* window = root.AddComponent<BuildingInspectionSettingsFunctionWindow>();

        engine::Object* labels = Row(*rows, "ShowLabel");
        // The right inset keeps the text clear of the switch, with 24 to spare; the tip row has no
        // switch and uses 12 on both sides.
        Label(*labels, "Label", "bi-show-labels", kSwitchWidth + 24);
        window->showLabel = AddSwitch(*labels);
        engine::Object* interior = Row(*rows, "ShowInterior");
        Label(*interior, "Label", "bi-show-interior", kSwitchWidth + 24);
        window->showInterior = AddSwitch(*interior);
        engine::Object* tip = Row(*rows, "InteriorNotSupportedTip");
        Label(*tip, "Label", "bi-no-interior", 12);
        window->interiorNotSupportedTip = tip;
    });
}

}  // namespace Velmara3D::Modes::BuildingInspectionMode
