// SPDX-License-Identifier: MIT
#include "src/modes/ModeEntryFunctionWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "src/modes/ModesManager.h"
#include "src/ui/function_bar/FunctionBarTemplates.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::Modes {
namespace {

// Builds a window of mode buttons and turns each click into a request to the local player's
// ModesManager. The registered template hands the window its entries and the container for the
// rows; OnTargetInitialize fills that container, and each button passes its index to Enter. Enter
// remembers the last request, because the mode path doesn't change until the server has acted.
constexpr float kButtonHeight = 40;

}  // namespace

void ModeEntryFunctionWindow::OnTargetInitialize() {
    engine::Object* root = buttonRoot ? buttonRoot.get() : &object();
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string name = entries[i].modeId.empty() ? "Back" : "Enter " + entries[i].modeId;
        engine::Object* button = engine::ui::CreateUIObject(name, root);
        engine::ui::Place(button, {0, 1}, {1, 1}, {0.5f, 1}, {0, kButtonHeight});
        button->AddComponent<engine::ui::Image>()->color = {0.22f, 0.6f, 0.86f, 1};
        // The listener holds a Ref and an index, so a click that comes after the window was
        // destroyed does nothing.
        engine::Ref<ModeEntryFunctionWindow> self(this);
        button->AddComponent<engine::ui::Button>()->onClick.AddListener([self, i] {
            if (auto* w = self.get()) w->Enter(i);
        });
        engine::Object* label = engine::ui::CreateUIObject("Label", button);
        engine::ui::GetRectTransform(label)->Stretch();
        auto* text = label->AddComponent<engine::ui::Text>();
        text->fontSize = 18;
        // Keeps the label out of hit tests, so the button's own image gets the click.
        text->raycastTarget = false;
        label->AddComponent<UI::Basic::Localization::LocalizedText>()->text = entries[i].title;
    }
}

void ModeEntryFunctionWindow::Enter(size_t index) {
    if (index >= entries.size()) return;
    ModesManager* modes = ModesManager::Instance();
    if (!modes) return;
    const std::string& id = entries[index].modeId;
    if (id.empty()) {
        modes->GoBack();
        return;
    }
    // A second click while the mode is on top, or still on its way, would
    // stack another copy of it.
    if (Mode* current = modes->CurrentMode(); current && current->modeId == id) return;
    // Unscaled time runs on while the game is paused or slowed, so a refused request can still be
    // retried.
    const double now = runtime().time().unscaledTime;
    // A click counts as a repeat only if id, path length and time all match; a changed length
    // shows that the path has moved on. With kRequestSeconds at 2, a click after 1.5 s is dropped
    // and one after 2 s is sent.
    if (id == requestedModeId_ && modes->ModePath.size() == requestedAtPathSize_ && now - requestedAt_ < kRequestSeconds)
        return;
    requestedModeId_ = id;
    requestedAtPathSize_ = modes->ModePath.size();
    requestedAt_ = now;
    modes->GotoMode(id, {});
}

void RegisterModeEntryWindowTemplate(engine::Runtime& rt, std::string templateId,
                                     std::vector<ModeEntryFunctionWindow::Entry> entries) {
    rt.RegisterTemplate(std::move(templateId), [entries = std::move(entries)](engine::Object& root) {
        UI::MakeInterfaceObject(root);
        // Each entry adds its 40 of button height and 8 of spacing, so three entries give 60 + 144
        // = 204.
        UI::ToolWindowParts parts = UI::BuildToolWindow(root, {.size = {280, 60 + 48 * static_cast<float>(entries.size())}});
        engine::Object* rows = engine::ui::CreateUIObject("Modes", parts.content);
        engine::ui::GetRectTransform(rows)->Stretch({8, 8}, {8, 8});
        auto* column = rows->AddComponent<engine::ui::VerticalLayoutGroup>();
        column->spacing = 8;
        column->childControlWidth = true;
        column->childControlHeight = false;
        column->childForceExpandWidth = true;
        column->childForceExpandHeight = false;
        auto* window = root.AddComponent<ModeEntryFunctionWindow>();
        // Copied, because the builder keeps its own list for the next window made from this
        // template.
        window->entries = entries;
        window->buttonRoot = rows;
    });
}

}  // namespace Velmara3D::Modes
