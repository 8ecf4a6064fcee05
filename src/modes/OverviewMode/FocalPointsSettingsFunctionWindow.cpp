// SPDX-License-Identifier: MIT
#include "src/modes/OverviewMode/FocalPointsSettingsFunctionWindow.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "src/modes/OverviewMode/OverviewModeController.h"
#include "src/modes/OverviewMode/SignManager.h"
#include "src/ui/function_bar/FunctionBarTemplates.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::Modes::OverviewMode {
namespace {

using engine::ui::Place;

// Builds and runs a tool window of labelled switches that show and hide the overview's sign
// groups. The registered template lays out an empty column and attaches the component;
// SetController then stores the control target, and OnTargetInitialize makes a row per group, sets
// the switches from the groups and subscribes to them. SetController has to come first, because
// OnTargetInitialize returns at once when no SignManager can be reached through the stored
// controller. Switch i and group i are tied by index alone, so both lists must keep the same
// order.
constexpr float kRowHeight = 36;
constexpr float kSwitchWidth = UI::Basic::kRowSwitcherWidth;

// The text id of a group's label: "fp-group-" and its name in lower case.
std::string GroupTextId(const std::string& name) {
    std::string id = "fp-group-";
    // Spaces become hyphens and other bytes are lowered one by one: "Main Gate" gives
    // "fp-group-main-gate". The unsigned char keeps std::tolower defined for bytes above 127.
    for (unsigned char c : name) id += c == ' ' ? '-' : static_cast<char>(std::tolower(c));
    return id;
}

// A row with the group's label on the left and a switch on the right.
UI::Basic::Switcher* AddSwitchRow(engine::Object& parent, const std::string& groupName, size_t index) {
    engine::Object* row = engine::ui::CreateUIObject("Group " + std::to_string(index), &parent);
    Place(row, {0, 1}, {1, 1}, {0.5f, 1}, {0, kRowHeight});
    engine::Object* label = engine::ui::CreateUIObject("Label", row);
    // The right inset is the switch's width plus 24, which keeps the label's area clear of the
    // switch.
    engine::ui::GetRectTransform(label)->Stretch({12, 0}, {kSwitchWidth + 24, 0});
    auto* text = label->AddComponent<engine::ui::Text>();
    text->fontSize = 18;
    text->alignment = engine::ui::TextAnchor::MiddleLeft;
    text->raycastTarget = false;
    label->AddComponent<UI::Basic::Localization::LocalizedText>()->text = GroupTextId(groupName);

    return UI::Basic::BuildRowSwitcher(*row);
}

}  // namespace

void FocalPointsSettingsFunctionWindow::SetController(engine::Object* controlTarget) {
    // A null target, or one without an OverviewModeController, leaves the controller ref empty;
    // UpdateUI then does nothing either.
    overviewModeControllerObject = engine::Ref<engine::Object>(controlTarget);
    overviewModeController =
        engine::Ref<OverviewModeController>(controlTarget ? controlTarget->GetComponent<OverviewModeController>() : nullptr);
}

void FocalPointsSettingsFunctionWindow::OnTargetInitialize() {
    OverviewModeController* overview = overviewModeController.get();
    SignManager* signs = overview ? overview->signManager.get() : nullptr;
    if (!signs) return;
    // Rows are made only while the list is empty, so a repeated initialisation reuses the switches
    // it finds.
    if (switchers.empty()) {
        // One switch per group, under the window's own content.
        engine::Object* rows = rowsRoot ? rowsRoot.get() : &object();
        for (size_t i = 0; i < signs->focalPointGroups.size(); ++i) {
            engine::Object* group = signs->focalPointGroups[i].get();
            // A group whose object is gone still gets a row, named by its index ("fp-group-2" for
            // i = 2), so the switches after it keep their group's index.
            switchers.emplace_back(AddSwitchRow(*rows, group ? group->name() : std::to_string(i), i));
        }
    }
    UpdateUI();
    // Without this, a second initialisation would leave each switch driving its group twice per
    // change.
    subscriptions_.Clear();
    for (size_t i = 0; i < switchers.size(); ++i) {
        UI::Basic::Switcher* s = switchers[i].get();
        if (!s) continue;
        // The handler holds a Ref, not the raw pointer, so a switch turned after the SignManager
        // is destroyed does nothing.
        engine::Ref<SignManager> target(signs);
        subscriptions_ += s->onChanged.Subscribe([target, i](bool on) {
            if (SignManager* m = target.get()) m->SetFocalPointActiveState(static_cast<int>(i), on);
        });
    }
}

void FocalPointsSettingsFunctionWindow::UpdateUI() {
    OverviewModeController* overview = overviewModeController.get();
    SignManager* signs = overview ? overview->signManager.get() : nullptr;
    if (!signs) return;
    for (size_t i = 0; i < switchers.size(); ++i)
        if (UI::Basic::Switcher* s = switchers[i].get()) {
            const bool on = signs->GetFocalPointActiveState(static_cast<int>(i));
            // Shown without a report: the switch starts where the group is.
            s->isOn = s->_isOn = on;
            s->SetValue(on);
        }
}

void RegisterFocalPointsSettingsWindowTemplate(engine::Runtime& rt) {
    rt.RegisterTemplate(kFocalPointsSettingsWindowTemplate, [](engine::Object& root) {
        UI::MakeInterfaceObject(root);
        UI::ToolWindowParts parts = UI::BuildToolWindow(root, {.size = {320, 180}});
        engine::Object* rows = engine::ui::CreateUIObject("Groups", parts.content);
        engine::ui::GetRectTransform(rows)->Stretch({8, 8}, {8, 8});
        auto* column = rows->AddComponent<engine::ui::VerticalLayoutGroup>();
        column->spacing = 6;
        column->childControlWidth = true;
        // Heights are left to the rows, which bring their own kRowHeight from AddSwitchRow.
        column->childControlHeight = false;
        column->childForceExpandWidth = true;
        column->childForceExpandHeight = false;
        // Without rowsRoot the rows would go directly under the window's object, outside this
        // column.
        root.AddComponent<FocalPointsSettingsFunctionWindow>()->rowsRoot = rows;
    });
}

}  // namespace Velmara3D::Modes::OverviewMode
