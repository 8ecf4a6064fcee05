// SPDX-License-Identifier: MIT
#pragma once
// The function bar's weather window: a selector through the sky's weather
// types (its items are template data, one title per type in list order).
// Picking an item makes that type the sky's target weather. The window takes
// input only on a single-player or multiplayer host (see TimeWindowRules);
// elsewhere it shows the weather the room's server set. The control target is
// the scene's sky object (the one carrying a SceneSky). Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/env/SkyTimeWeather.h"
#include "engine/ui/CanvasGroup.h"
#include "src/ui/function_bar/FunctionUnit.h"
#include "src/ui/function_bar/IControlTargetConnection.h"
#include "src/ui/widgets/HorizontalSelector.h"

namespace Velmara3D::World::Environment {

inline constexpr const char* kWeatherSettingsWindowTemplate = "WeatherSettingsFunctionWindow";

// The selector's item titles of the window template, one text id per weather
// type of the main scene, in the same order.
const std::vector<std::string>& WeatherSelectorTitles();

// Why a selector of `items` entries cannot stand for `types` weather types
// (an item past the list would pick a type that does not exist), or nothing
// when it can.
std::optional<std::string> WeatherSelectorProblem(size_t items, size_t types);

class WeatherSettingsFunctionWindow : public engine::Component, public UI::IControlTargetConnection {
  public:
    engine::Ref<engine::Object> weatherController;
    engine::env::SkyTimeWeather* environmentManager = nullptr;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<UI::Basic::HorizontalSelector> weatherPresetSelector;

    void SetController(engine::Object* controlTarget) override;
    // Refuses (with an error naming the counts) a selector with more items
    // than the sky has weather types: the window then stays read-only.
    void OnTargetInitialize() override;
    // Follows the target weather (a client's comes from the room's server)
    // and the network mode.
    void Update() override;
    void UpdateUI();
    bool Refused() const { return refused_; }

  private:
    void Select(int index);
    bool initialized_ = false;
    bool refused_ = false;
    std::optional<int> shown_;
    engine::Subscription selection_;
};

// The function bar's unit that opens the weather window on the scene's sky,
// or null when the scene has no sky.
std::shared_ptr<UI::FunctionUnit> WeatherWindowUnit(engine::Runtime& rt);

void RegisterWeatherSettingsWindowTemplate(engine::Runtime& rt);

}  // namespace Velmara3D::World::Environment
