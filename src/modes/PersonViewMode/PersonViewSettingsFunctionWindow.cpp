// SPDX-License-Identifier: MIT
#include "src/modes/PersonViewMode/PersonViewSettingsFunctionWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "src/modes/ModesManager.h"
#include "src/modes/PersonViewMode/PersonViewModeController.h"
#include "src/modes/PersonViewMode/Teleport.h"
#include "src/ui/function_bar/FunctionBarTemplates.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::Modes::PersonViewMode {
namespace {

using engine::ui::Place;

}  // namespace

// Ties the person view's tool window to its controller and lays the window out. The template
// stores the selector and the button column in the window's fields, and SetController stores the
// control target; OnTargetInitialize works with both, so it has to come after them. From then on a
// selection goes to the controller, while Update copies the controller's view back into the
// selector, so a view switched elsewhere shows here too.
void PersonViewSettingsFunctionWindow::SetController(engine::Object* controlTarget) {
    controller = engine::Ref<engine::Object>(controlTarget);
    personViewModeController = engine::Ref<PersonViewModeController>(
        controlTarget ? controlTarget->GetComponent<PersonViewModeController>() : nullptr);
}

void PersonViewSettingsFunctionWindow::OnTargetInitialize() {
    // Comes before the selector check, because a window without a selector returns early and would
    // get no buttons.
    AddTeleportButtons();
    UI::Basic::HorizontalSelector* selector = viewSelector.get();
    if (!selector) return;
    // The item order carries meaning: index 0 is third person both in the subscription below and
    // in ShowView. A list that already has items is left as it is, so none is doubled.
    if (selector->itemList.empty()) {
        selector->CreateNewItem(kThirdPersonViewText);
        selector->CreateNewItem(kFirstPersonViewText);
    }
    ShowView();
    engine::Ref<PersonViewModeController> target = personViewModeController;
    selection_ = selector->onSelectionChanged.Subscribe([target](int index) {
        if (auto* person = target.get()) person->SetThirdPersonView(index == 0);
    });
}

void PersonViewSettingsFunctionWindow::AddTeleportButtons() {
    engine::Object* root = teleportRoot.get();
    engine::Object* target = controller.get();
    auto* teleport = target ? target->GetComponentInChildren<PreviewVersion::Teleport>(true) : nullptr;
    if (!root || !teleport) return;
    for (size_t i = 0; i < teleport->positions.size(); ++i) {
        // A null point still gets a button, so button numbers stay equal to indexes into
        // positions; pressing it only makes TeleportTo log its error.
        engine::Object* point = teleport->positions[i].get();
        engine::Object* button = engine::ui::CreateUIObject("Teleport " + std::to_string(i), root);
        Place(button, {0, 1}, {1, 1}, {0.5f, 1}, {0, 36});
        button->AddComponent<engine::ui::Image>()->color = {0.22f, 0.6f, 0.86f, 1};
        // The listener holds a Ref and its own copy of the index, so it neither uses a raw window
        // pointer nor sees the loop variable change.
        engine::Ref<PersonViewSettingsFunctionWindow> self(this);
        const int index = static_cast<int>(i);
        button->AddComponent<engine::ui::Button>()->onClick.AddListener([self, index] {
            if (auto* w = self.get()) w->Teleport(index);
        });
        engine::Object* label = engine::ui::CreateUIObject("Label", button);
        engine::ui::GetRectTransform(label)->Stretch();
        auto* text = label->AddComponent<engine::ui::Text>();
        text->fontSize = 18;
        // Leaves pointer hits to the button's image under the text.
        text->raycastTarget = false;
        label->AddComponent<UI::Basic::Localization::LocalizedText>()->text = point ? point->name() : std::string();
    }
}

void PersonViewSettingsFunctionWindow::ShowView() {
    auto* person = personViewModeController.get();
    // Without a controller the selector keeps its last index.
    if (auto* selector = viewSelector.get(); selector && person) selector->index = person->IsThirdPersonView() ? 0 : 1;
}

void PersonViewSettingsFunctionWindow::Update() { ShowView(); }

void PersonViewSettingsFunctionWindow::Teleport(int index) {
    engine::Object* target = controller.get();
    if (auto* teleport = target ? target->GetComponentInChildren<PreviewVersion::Teleport>(true) : nullptr)
        teleport->TeleportTo(index);
}

void PersonViewSettingsFunctionWindow::GotoNavigationMode() {
    if (ModesManager* modes = ModesManager::Instance()) modes->GotoMode("person-navigation-mode", {});
}

void RegisterPersonViewSettingsWindowTemplate(engine::Runtime& rt) {
    rt.RegisterTemplate(kPersonViewSettingsWindowTemplate, [](engine::Object& root) {
        UI::MakeInterfaceObject(root);
        UI::ToolWindowParts parts = UI::BuildToolWindow(root, {.size = {320, 250}});
        engine::Object* row = engine::ui::CreateUIObject("ViewSelector", parts.content);
        // Spans the content's width less 16, which is 8 on either side, and hangs 8 below its top
        // edge.
        Place(row, {0, 1}, {1, 1}, {0.5f, 1}, {-16, 44}, {0, -8});
        auto* selector = row->AddComponent<UI::Basic::HorizontalSelector>();
        selector->loopSelection = true;
        selector->enableIndicators = false;
        UI::BuildSelectorRow(*row, *selector);
        engine::Object* points = engine::ui::CreateUIObject("TeleportPoints", parts.content);
        // The selector row ends 8 + 44 = 52 below the top, so an inset of 60 leaves a gap of 8
        // above the buttons.
        engine::ui::GetRectTransform(points)->Stretch({8, 8}, {8, 60});
        auto* column = points->AddComponent<engine::ui::VerticalLayoutGroup>();
        column->spacing = 6;
        column->childControlWidth = true;
        // Buttons keep the height of 36 they were made with; with the spacing of 6, three of them
        // take 3 * 36 + 2 * 6 = 120.
        column->childControlHeight = false;
        column->childForceExpandWidth = true;
        column->childForceExpandHeight = false;
        auto* window = root.AddComponent<PersonViewSettingsFunctionWindow>();
        window->viewSelector = selector;
        window->teleportRoot = points;
    });
}

}  // namespace Velmara3D::Modes::PersonViewMode
