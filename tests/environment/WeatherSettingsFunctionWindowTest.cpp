// SPDX-License-Identifier: MIT
#include "src/world/environment/WeatherSettingsFunctionWindow.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/ui/Hooks.h"
#include "src/world/environment/TimeSettingsFunctionWindow.h"
#include "src/world/environment/TimeWindowRules.h"

namespace Velmara3D::World::Environment {
namespace {

// Answers the network-mode hook from a plain field, so a test can pick any mode without a network
// session. It starts as single-player host, one of the two modes that may pick the weather.
class FixedNetworkMode : public UI::INetworkModeHook {
  public:
    NetworkMode mode = NetworkMode::SinglePlayerHost;
    NetworkMode CurrentNetworkMode() const override { return mode; }
};

// The window on a sky with as many weather types as the template has items.
class WeatherWindowTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    FixedNetworkMode network;
    engine::env::SkyTimeWeather sky;
    engine::Object* target = nullptr;
    WeatherSettingsFunctionWindow* window = nullptr;

    void SetUp() override {
        // The hook is given the address of a fixture member, so TearDown has to clear it before
        // the fixture goes away.
        UI::Hooks::SetNetworkMode(&network);
        std::vector<engine::env::WeatherType> types;
        for (const char* name : {"Clear", "Cloudy", "Overcast", "Fog", "Rain", "Storm", "Snow"})
            types.push_back({name});
        // The tests rely on item k standing for weather type k, such as 4 for Rain and 6 for Snow.
        // If the template gains or loses an item, set-up stops here instead of giving puzzling
        // index failures later.
        ASSERT_EQ(types.size(), WeatherSelectorTitles().size());
        sky.Weather().SetTypes(types);
        // "Clear" is item 0 and the starting weather. A pick that had no effect is recognised by
        // the target still being "Clear".
        sky.Weather().SetImmediately(types.front());
        target = engine::Object::Create("SkyTimeWeather");
        target->AddComponent<SceneSky>()->sky = &sky;
        RegisterWeatherSettingsWindowTemplate(rt);
        RegisterTimeSettingsWindowTemplate(rt);
        engine::Object* root = rt.Instantiate(kWeatherSettingsWindowTemplate);
        ASSERT_NE(root, nullptr);
        window = root->GetComponent<WeatherSettingsFunctionWindow>();
        ASSERT_NE(window, nullptr);
        // The window finds the sky through the SceneSky component on the target, so that component
        // must be attached and filled before this call.
        window->SetController(target);
        ASSERT_EQ(window->environmentManager, &sky);
    }
    void TearDown() override { UI::Hooks::SetNetworkMode(nullptr); }

    UI::Basic::HorizontalSelector& Selector() { return *window->weatherPresetSelector; }
    std::string TargetName() const { return sky.Weather().Target().name; }
};

struct RightsCase {
    const char* name;
    NetworkMode mode;
    bool canPick;
};

class WeatherWindowRights : public WeatherWindowTest,
                            public ::testing::WithParamInterface<RightsCase> {};

TEST_P(WeatherWindowRights, OnlyAHostPicksTheWeather) {
    // Set before the window initialises and before the first frame, so either step sees the mode
    // of the case.
    network.mode = GetParam().mode;
    window->OnTargetInitialize();
    rt.Step(1.0 / 60);
    EXPECT_EQ(window->canvasGroup->interactable, GetParam().canPick);
    EXPECT_EQ(window->canvasGroup->alpha, GetParam().canPick ? 1.0f : 0.5f) << "a locked row is dimmed";
    Selector().PreviousClick();  // wraps round to the last item, snow
    rt.Step(1.0 / 60);
    // The click is a direct call on the selector, so a locked window must itself drop the pick.
    // The selector goes from 0 to 6, and in a locked mode the next frame brings it back to 0 with
    // the sky still "Clear".
    EXPECT_EQ(TargetName(), GetParam().canPick ? "Snow" : "Clear");
    EXPECT_EQ(Selector().index, GetParam().canPick ? 6 : 0) << "the selector shows the sky's weather";
}

// Being a server is not enough: only the two host modes may pick.
INSTANTIATE_TEST_SUITE_P(
    Modes, WeatherWindowRights,
    ::testing::Values(RightsCase{"Disconnected", NetworkMode::Disconnected, false},
                      RightsCase{"MultiplayerClient", NetworkMode::MultiplayerClient, false},
                      RightsCase{"MultiplayerServer", NetworkMode::MultiplayerServer, false},
                      RightsCase{"SinglePlayerHost", NetworkMode::SinglePlayerHost, true},
                      RightsCase{"MultiplayerHost", NetworkMode::MultiplayerHost, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeatherWindowTest, FollowsTheServersWeatherAndAnUnlistedOneWarnsOnce) {
    network.mode = NetworkMode::MultiplayerClient;
    window->OnTargetInitialize();
    sky.Weather().SetTarget({"Rain"});  // as the room's state brings it
    rt.Step(1.0 / 60);
    // Rain is the fifth of Clear, Cloudy, Overcast, Fog, Rain, which gives index 4.
    EXPECT_EQ(Selector().index, 4);

    // Capture starts after the Rain frame, so only messages caused by the unlisted type are
    // counted.
    engine::ScopedLogCapture log;
    sky.Weather().SetTarget({"Hail"});  // a type this window has no item for
    // Five frames with the same unlisted target would give five warnings if the window wrote to
    // the selector each frame.
    for (int i = 0; i < 5; ++i) rt.Step(1.0 / 60);
    EXPECT_EQ(log.Count("[HorizontalSelector]"), 1) << "an unlisted target is not rewritten every frame";
}

TEST_F(WeatherWindowTest, MoreItemsThanWeatherTypesAreRefusedAtLoad) {
    // Added before OnTargetInitialize, because the item count is compared with the sky's types at
    // load.
    Selector().CreateNewItem("weather-hail");  // an eighth item over seven types
    engine::ScopedLogCapture log;
    window->OnTargetInitialize();
    rt.Step(1.0 / 60);
    EXPECT_TRUE(window->Refused());
    EXPECT_TRUE(log.Contains("8 items but the sky has only 7 weather types"));
    EXPECT_FALSE(window->canvasGroup->interactable);
    Selector().PreviousClick();  // onto the eighth item
    rt.Step(1.0 / 60);
    // From index 0 the click wraps to index 7, for which the sky has no type. The refused window
    // must not use that index.
    EXPECT_EQ(TargetName(), "Clear");
}

TEST_F(WeatherWindowTest, AnEmptySpeedListIsRefusedAtLoadAndLeavesTheClockAlone) {
    engine::Object* root = rt.Instantiate(kTimeSettingsWindowTemplate);
    auto* time = root->GetComponent<TimeSettingsFunctionWindow>();
    time->SetController(target);
    time->timeSpeedList.clear();
    // The clock is running beforehand, so a window that stopped it, at load or on the later slider
    // change, would be noticed.
    sky.Clock().SetSimulating(true);
    engine::ScopedLogCapture log;
    time->OnTargetInitialize();
    rt.Step(1.0 / 60);
    EXPECT_TRUE(log.Contains("timeSpeedList is empty"));
    EXPECT_TRUE(sky.Clock().IsSimulating());
    // With no speeds in the list, 3 has nothing to select. The change must leave the clock
    // running.
    time->timeSpeedSlider->SetValue(3);
    time->dayTimeSlider->SetValue(21);
    rt.Step(1.0 / 60);
    EXPECT_TRUE(sky.Clock().IsSimulating());
    EXPECT_DOUBLE_EQ(sky.Clock().TimeOfDay(), 21) << "the other sliders still work";
}

}  // namespace
}  // namespace Velmara3D::World::Environment
