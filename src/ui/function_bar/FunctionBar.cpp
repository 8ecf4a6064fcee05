// SPDX-License-Identifier: MIT
#include "src/ui/function_bar/FunctionBar.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "src/ui/Hooks.h"
#include "src/ui/function_bar/FunctionButton.h"
#include "src/ui/function_bar/FunctionButtonLook.h"
#include "src/ui/function_bar/PlanFunctionBar.h"

namespace Velmara3D::UI {

// Turns the registered groups into a row of buttons and opens the tool window behind each. A
// change of groups runs UpdateListView, which builds a new row, ties the loaded windows to their
// new buttons and drops those left without one. A click reaches OpenWindow through the listener
// set in AddButton, and that either reopens the entry in loadedWindows or has CreateWindow add
// one. Units are matched by address throughout, so a window survives a rebuild only if the same
// FunctionUnit object is still shown.
void FunctionBar::Awake() { instance = this; }

void FunctionBar::Start() { UpdateListView(); }

void FunctionBar::OnDestroy() {
    // Another bar may have taken over `instance` in its Awake; its pointer must stay.
    if (instance == this) instance = nullptr;
}

void FunctionBar::RegisterFunctionGroup(std::shared_ptr<FunctionGroup> group) {
    functionGroups.insert(functionGroups.begin(), std::move(group));
    UpdateListView();
}

void FunctionBar::RemoveFunctionGroup(const std::shared_ptr<FunctionGroup>& group) {
    auto it = std::find(functionGroups.begin(), functionGroups.end(), group);
    if (it != functionGroups.end()) functionGroups.erase(it);
    // Rebuilds even when the group was not found.
    UpdateListView();
}

// The pointer points into loadedWindows, so it is good only until that vector next changes.
FunctionBar::LoadedWindow* FunctionBar::FindLoaded(const FunctionUnit* unit) {
    for (auto& w : loadedWindows)
        if (w.targetFunctionUnit.get() == unit && w.window) return &w;
    return nullptr;
}

engine::Object* FunctionBar::FindButton(const FunctionGroup* group, const FunctionUnit* unit) const {
    if (!layoutRoot) return nullptr;
    for (FunctionButton* b : layoutRoot->GetComponentsInChildren<FunctionButton>()) {
        // Buttons of the previous row can still be children until the end of the frame.
        if (b->object().destroying()) continue;
        if (b->relatedFunctionGroup.get() == group && b->relatedFunctionUnit.get() == unit) return b->gameObject();
    }
    return nullptr;
}

void FunctionBar::UpdateListView() {
    // Entries whose window was destroyed elsewhere go first, because the loop below and
    // DropWindowsWithoutButton dereference `window` unchecked.
    std::erase_if(loadedWindows, [](const LoadedWindow& w) { return !w.window; });
    ClearRow();
    // Clearing every dockCenter marks all windows as having no button. AddButton sets it again for
    // units still in the plan, so whatever is still null afterwards belongs to a unit no longer
    // shown.
    for (auto& w : loadedWindows) w.window->dockCenter.reset();
    const bool multiplayer = Hooks::NetworkMode().InMultiplayerMode();
    for (const FunctionBarEntry& e : PlanFunctionBar(functionGroups, multiplayer)) {
        if (e.kind == FunctionBarEntry::Kind::Separator) {
            if (engine::Object* line = runtime().Instantiate(separatorTemplate, layoutRoot.get())) _lines.emplace_back(line);
        } else {
            AddButton(e.group, e.unit);
        }
    }
    DropWindowsWithoutButton();
    if (layoutRoot) engine::ui::LayoutRebuilder::ForceRebuild(*layoutRoot);
}

void FunctionBar::ClearRow() {
    if (layoutRoot) {
        // Hidden at once so that neither the layout nor the button search sees them before
        // they are gone at the end of the frame.
        for (engine::Object* child : layoutRoot->children()) {
            child->SetActive(false);
            runtime().Destroy(child);
        }
    }
    _lines.clear();
    _buttons.clear();
}

void FunctionBar::AddButton(const std::shared_ptr<FunctionGroup>& group, const std::shared_ptr<FunctionUnit>& unit) {
    engine::Object* button = runtime().Instantiate(functionButtonTemplate, layoutRoot.get());
    if (!button) return;
    _buttons.emplace_back(button);
    if (!unit->buttonName.empty()) button->SetName(unit->buttonName);
    SetButtonIcon(*button, unit->icon);
    SetButtonTip(*button, unit->functionName);
    if (auto* fb = button->GetComponent<FunctionButton>()) {
        fb->relatedFunctionUnit = unit;
        fb->relatedFunctionGroup = group;
    }
    // Ties a window that outlived the rebuild to its new button, which also keeps
    // DropWindowsWithoutButton from removing it.
    if (LoadedWindow* loaded = FindLoaded(unit.get())) loaded->window->dockCenter = button;
    if (auto* clickable = button->GetComponent<engine::ui::Button>()) {
        engine::Ref<FunctionBar> self(this);
        // Weak pointers keep the listener from prolonging the life of the group or unit; a click
        // after either is gone does nothing.
        std::weak_ptr<FunctionGroup> g = group;
        std::weak_ptr<FunctionUnit> u = unit;
        clickable->onClick.AddListener([self, g, u] {
            auto group = g.lock();
            auto unit = u.lock();
            if (self && group && unit) self->OpenWindow(group, unit);
        });
    }
}

void FunctionBar::DropWindowsWithoutButton() {
    std::vector<engine::Ref<ToolWindow>> orphans;
    // Entries leave the list before any window is closed, so code run by CloseWindow can't disturb
    // this pass over loadedWindows.
    std::erase_if(loadedWindows, [&](const LoadedWindow& w) {
        if (w.window->dockCenter) return false;
        orphans.push_back(w.window);
        return true;
    });
    for (auto& w : orphans) {
        if (!w) continue;
        w->CloseWindow();
        // Checked again because closing may already have destroyed the window.
        if (w) runtime().DestroyImmediate(w->gameObject());
    }
}

void FunctionBar::ClearAllTheDocks() {
    for (auto& w : loadedWindows)
        if (w.window && w.window->windowPositionMode == ToolWindowPositionMode::Docked && w.window->isOpen)
            w.window->CloseWindow();
}

void FunctionBar::CheckDestroyingWindow() {
    // Taking the list into a local leaves loadedWindows empty while windows close, so the loop
    // doesn't depend on changes made to the member meanwhile.
    auto windows = std::move(loadedWindows);
    loadedWindows.clear();
    for (auto& w : windows) {
        if (w.window && w.window->isOpen) w.window->CloseWindow();
        if (w.window) runtime().Destroy(w.window->gameObject());
    }
}

void FunctionBar::OpenWindow(const std::shared_ptr<FunctionGroup>& group, const std::shared_ptr<FunctionUnit>& unit) {
    if (!unit) return;
    // Also closes this unit's own window if it is docked and open; it is then opened again below.
    // Detached windows stay open.
    ClearAllTheDocks();
    if (LoadedWindow* loaded = FindLoaded(unit.get())) {
        ToolWindow* window = loaded->window.get();
        window->OpenWindow();
        if (window->windowPositionMode == ToolWindowPositionMode::Docked) {
            for (auto& other : loadedWindows)
                if (other.window && other.window.get() != window &&
                    other.window->windowPositionMode == ToolWindowPositionMode::Docked && other.window->isOpen)
                    other.window->CloseWindow();
        }
        return;
    }
    CreateWindow(group, unit);
}

ToolWindow* FunctionBar::CreateWindow(const std::shared_ptr<FunctionGroup>& group,
                                      const std::shared_ptr<FunctionUnit>& unit) {
    engine::Object* o = runtime().Instantiate(unit->functionWindow, windowLayoutRoot.get());
    if (!o) return nullptr;
    auto* window = o->GetComponent<ToolWindow>();
    if (!window) {
        engine::Log::Error("[FunctionBar.OpenWindow] The tool window template \"" + unit->functionWindow +
                           "\" has no ToolWindow.");
        runtime().DestroyImmediate(o);
        return nullptr;
    }
    // Listed before it opens, so lookups made while it opens already find it.
    loadedWindows.push_back({window, unit, group});
    window->functionBar = this;
    // The dock position needs the button, so this is set before OpenWindow.
    window->dockCenter = FindButton(group.get(), unit.get());
    window->OpenWindow();
    auto* content = o->GetComponentInChildren<IControlTargetConnection>(true);
    window->ControlTargetConnection = content;
    if (!content) {
        engine::Log::Error("[FunctionBar.OpenWindow] The tool window template \"" + unit->functionWindow +
                           "\" has no IControlTargetConnection.");
        // The window stays open and listed without content, so a later click reopens it instead of
        // creating another.
        return window;
    }
    content->SetController(unit->controlTarget.get());
    content->OnTargetInitialize();
    return window;
}

}  // namespace Velmara3D::UI
