// SPDX-License-Identifier: MIT
#pragma once
// The function bar's time window: sliders for the time of day, the month,
// the day and the clock's speed (an entry of `timeSpeedList`), the time as
// "hh:mm" beside a picture of day or night, and the date and clock as
// "MM/dd HH:mm:ss". It follows the clock every frame; its own writes to the
// sliders are fenced by `inSet` so that they do not loop back into the clock.
// Who may change the clock depends on the network mode (see TimeWindowRules):
// elsewhere the sliders still follow the clock but moving them changes
// nothing. A host sees its single-player objects (the speed row); everyone
// else sees the multiplayer objects instead: the room's date and clock to the
// second, with a note that the room's server sets them. The control target
// is the scene's sky object (the one carrying a SceneSky). Main thread only.
//
// Also here: `SceneSky`, which hands the sky model to the windows, the
// function units that open the windows, and `TimeSyncer`.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/env/SkyTimeWeather.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/ui/function_bar/FunctionUnit.h"
#include "src/ui/function_bar/IControlTargetConnection.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::World::Environment {

inline constexpr const char* kTimeSettingsWindowTemplate = "TimeSettingsFunctionWindow";

// The sky model of the scene, on the sky's object.
class SceneSky : public engine::Component {
  public:
    engine::env::SkyTimeWeather* sky = nullptr;
};

class TimeSettingsFunctionWindow : public engine::Component, public UI::IControlTargetConnection {
  public:
    engine::Ref<engine::Object> timeController;
    engine::env::SkyTimeWeather* environmentManager = nullptr;
    engine::Ref<engine::ui::Slider> dayTimeSlider, monthSlider, daySlider, timeSpeedSlider;
    engine::Ref<UI::Basic::Localization::LocalizedText> monthDisplay, dayDisplay, timeSpeedDisplay;
    engine::Ref<engine::ui::Text> timeDisplay;
    std::vector<float> timeSpeedList{0, 1, 10, 60, 360, 1440};
    bool inSet = false;
    engine::Ref<engine::ui::Image> dayOrNight;
    std::string daySprite = "icons/day.png", nightSprite = "icons/night.png";
    std::vector<engine::Ref<engine::Object>> singlePlayerObjects;
    engine::Ref<engine::Object> multiplayerObjects;
    engine::Ref<engine::ui::Text> timeHolder;

    void SetController(engine::Object* controlTarget) override;
    void OnTargetInitialize() override;
    void Update() override;
    void UpdateUI();
    void RefreshLabelDisplay();

  private:
    bool Blocked() const;
    bool initialized_ = false;
    engine::Subscription dayTime_, speed_, day_, month_;
};

// Keeps the sky's object active.
class TimeSyncer : public engine::Component {
  public:
    engine::Ref<engine::Object> environmentManager;
    void Update() override;
};

// The function bar's unit that opens the time window on the scene's sky, or
// null when the scene has no sky.
std::shared_ptr<UI::FunctionUnit> TimeWindowUnit(engine::Runtime& rt);

void RegisterTimeSettingsWindowTemplate(engine::Runtime& rt);

}  // namespace Velmara3D::World::Environment
