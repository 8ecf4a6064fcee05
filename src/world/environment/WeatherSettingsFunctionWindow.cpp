// SPDX-License-Identifier: MIT
#include "src/world/environment/WeatherSettingsFunctionWindow.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/Hooks.h"
#include "src/ui/function_bar/FunctionBarTemplates.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/world/environment/TimeSettingsFunctionWindow.h"
#include "src/world/environment/TimeWindowRules.h"

namespace Velmara3D::World::Environment {
namespace {

using engine::ui::Place;
using UI::Basic::Localization::LocalizedString;

}  // namespace

// Links a selector's items to the sky's weather types purely by position, in both directions. A
// pick goes through Select to the sky's target index, while UpdateUI runs each frame and copies
// the target back to the selector, with shown_ remembering the last index both sides agreed on.
// SetController has to supply the sky before OnTargetInitialize, which checks the item count
// against it, does a first refresh and only then listens for picks.
const std::vector<std::string>& WeatherSelectorTitles() {
    static const std::vector<std::string> kTitles = {
        "weather-clear", "weather-cloudy", "weather-overcast", "weather-fog",
        "weather-rain",  "weather-storm",  "weather-snow"};
    return kTitles;
}

std::optional<std::string> WeatherSelectorProblem(size_t items, size_t types) {
    // Fewer items than types is accepted, and the types past the last item just cannot be picked.
    // With 8 items and 7 types, item 7 would have no type behind it, so the message is returned.
    if (items <= types) return std::nullopt;
    return "the weather selector has " + std::to_string(items) + " items but the sky has only " +
           std::to_string(types) + " weather types";
}

void WeatherSettingsFunctionWindow::SetController(engine::Object* controlTarget) {
    weatherController = engine::Ref<engine::Object>(controlTarget);
    auto* owner = controlTarget ? controlTarget->GetComponent<SceneSky>() : nullptr;
    // Without a SceneSky on the target the sky stays null; Select then rejects picks and UpdateUI
    // leaves the selector's index alone.
    environmentManager = owner ? owner->sky : nullptr;
}

void WeatherSettingsFunctionWindow::OnTargetInitialize() {
    // Must be set before the UpdateUI call below, which returns at once while it is false.
    initialized_ = true;
    auto* selector = weatherPresetSelector.get();
    if (selector && environmentManager) {
        if (auto problem = WeatherSelectorProblem(selector->itemList.size(),
                                                  environmentManager->Weather().Types().size())) {
            refused_ = true;
            engine::Log::Error("[WeatherSettingsFunctionWindow] Refused: " + *problem +
                               "; the window stays read-only.");
        }
    }
    // Comes before the subscription so that the selector already stands on the sky's weather when
    // the first pick arrives.
    UpdateUI();
    // A refused selector is never subscribed, so its picks cannot reach the sky whatever the
    // canvas group lets through.
    if (!selector || refused_) return;
    // The callback holds a Ref and looks the window up on each call, so a pick that arrives after
    // the window is gone does nothing.
    engine::Ref<WeatherSettingsFunctionWindow> self(this);
    selection_ = selector->onSelectionChanged.Subscribe([self](int index) {
        if (auto* w = self.get()) w->Select(index);
    });
}

void WeatherSettingsFunctionWindow::Select(int index) {
    // The canvas group already stops the arrows; this also stops a pick that
    // reaches the selector by other means.
    const bool allowed =
        environmentManager && WeatherInteractable(UI::Hooks::NetworkMode().CurrentNetworkMode());
    if (allowed && environmentManager->Weather().SetTargetIndex(index)) {
        // Recording the accepted index keeps the next UpdateUI from writing the same value back to
        // the selector.
        shown_ = index;
        return;
    }
    // An empty optional equals no index. If the selector moved to 4 but the target is still 1, the
    // next comparison fails and 1 is written back.
    shown_.reset();  // the next refresh puts the selector back on the sky's weather
}

void WeatherSettingsFunctionWindow::Update() {
    if (initialized_) UpdateUI();
}

void WeatherSettingsFunctionWindow::UpdateUI() {
    if (!initialized_) return;
    // Worked out anew on each call, so a change of network mode takes effect without reopening the
    // window; a refusal overrides every mode.
    const bool interactable =
        !refused_ && WeatherInteractable(UI::Hooks::NetworkMode().CurrentNetworkMode());
    if (auto* group = canvasGroup.get()) {
        group->interactable = interactable;
        // Only a button's background takes the disabled tint; dimming the
        // whole row shows at a glance that the weather cannot be changed here.
        group->alpha = interactable ? 1.0f : 0.5f;
    }
    auto* selector = weatherPresetSelector.get();
    // Placed after the canvas group's update so that the row is still enabled or dimmed when there
    // is no sky.
    if (!selector || !environmentManager) return;
    const int index = environmentManager->Weather().TargetIndex();
    // Written only when the target changes: the selector brings an index it
    // has no item for to the nearest one (with a warning), which must not
    // repeat every frame.
    if (shown_ == index) return;
    // Stores the index that was asked for, not the one the selector settles on; otherwise a target
    // without an item would differ every frame and be written again.
    shown_ = index;
    selector->index = index;
}

std::shared_ptr<UI::FunctionUnit> WeatherWindowUnit(engine::Runtime& rt) {
    // Returns on the first pass, so with several skies the first one found is used.
    for (SceneSky* sky : rt.FindObjectsOfType<SceneSky>()) {
        auto unit = std::make_shared<UI::FunctionUnit>();
        unit->icon = "icons/weather.png";
        unit->functionName = LocalizedString(std::string("fw-weather-settings"));
        unit->functionWindow = kWeatherSettingsWindowTemplate;
        unit->buttonName = "WeatherButton";
        // This has to be the object that carries the SceneSky, because SetController looks for
        // that component on its target.
        unit->controlTarget = &sky->object();
        return unit;
    }
    return nullptr;
}

void RegisterWeatherSettingsWindowTemplate(engine::Runtime& rt) {
    rt.RegisterTemplate(kWeatherSettingsWindowTemplate, [](engine::Object& root) {
        UI::MakeInterfaceObject(root);
        UI::ToolWindowParts parts = UI::BuildToolWindow(root, {.size = {320, 110}});
        engine::Object* row = engine::ui::CreateUIObject("WeatherPresetSelector", parts.content);
        Place(row, {0, 1}, {1, 1}, {0.5f, 1}, {-16, 44}, {0, -8});
        // The group sits on the selector's row, so dimming and blocking input leave the rest of
        // the tool window alone.
        auto* group = row->AddComponent<engine::ui::CanvasGroup>();
        auto* selector = row->AddComponent<UI::Basic::HorizontalSelector>();
        selector->loopSelection = true;
        selector->enableIndicators = false;
        // The order of the titles matters because an item's position is used as the weather index:
        // "weather-rain" is the fifth title, so picking it sets target index 4.
        for (const std::string& title : WeatherSelectorTitles()) selector->CreateNewItem(title);
        UI::BuildSelectorRow(*row, *selector);
        auto* window = root.AddComponent<WeatherSettingsFunctionWindow>();
        window->canvasGroup = group;
        window->weatherPresetSelector = selector;
    });
}

}  // namespace Velmara3D::World::Environment
