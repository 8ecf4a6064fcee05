// SPDX-License-Identifier: MIT
#include "src/world/environment/TimeSettingsFunctionWindow.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/ui/Hooks.h"
#include "src/world/environment/TimeWindowRules.h"

namespace Velmara3D::World::Environment {
namespace {

class FixedNetworkMode : public UI::INetworkModeHook {
  public:
    NetworkMode mode = NetworkMode::SinglePlayerHost;
    NetworkMode CurrentNetworkMode() const override { return mode; }
};

class TimeWindowTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    FixedNetworkMode network;
    engine::env::SkyTimeWeather sky;
    TimeSettingsFunctionWindow* window = nullptr;

    void SetUp() override {
        UI::Hooks::SetNetworkMode(&network);
        engine::Object* target = engine::Object::Create("SkyTimeWeather");
        target->AddComponent<SceneSky>()->sky = &sky;
        RegisterTimeSettingsWindowTemplate(rt);
        engine::Object* root = rt.Instantiate(kTimeSettingsWindowTemplate);
        ASSERT_NE(root, nullptr);
        window = root->GetComponent<TimeSettingsFunctionWindow>();
        ASSERT_NE(window, nullptr);
        window->SetController(target);
        ASSERT_EQ(window->environmentManager, &sky);
    }
    void TearDown() override { UI::Hooks::SetNetworkMode(nullptr); }
};

TEST_F(TimeWindowTest, AHostSetsTheClockAndTheWindowFollowsItWithoutWritingBack) {
    sky.Clock().SetTimeOfDay(9.5);
    window->OnTargetInitialize();
    rt.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(window->dayTimeSlider->value(), 9.5f);
    EXPECT_EQ(window->timeDisplay->text(), "09:30");
    EXPECT_FALSE(window->inSet);

    window->dayTimeSlider->SetValue(22);
    EXPECT_DOUBLE_EQ(sky.Clock().TimeOfDay(), 22);
    window->monthSlider->SetValue(2);
    EXPECT_EQ(sky.Clock().Month(), 2);
    EXPECT_FLOAT_EQ(window->daySlider->maxValue(), 28);
    window->timeSpeedSlider->SetValue(0);  // entry 0 stands the clock
    EXPECT_FALSE(sky.Clock().IsSimulating());
    EXPECT_EQ(window->timeSpeedDisplay->text.id, "fw-time-settings-static");
    window->timeSpeedSlider->SetValue(3);  // x60: a day in 24 minutes
    EXPECT_TRUE(sky.Clock().IsSimulating());
    EXPECT_FLOAT_EQ(sky.Clock().DayCycleMinutes(), 24);
    EXPECT_EQ(window->timeSpeedDisplay->text.id, "fw-time-settings-mul");
}

TEST_F(TimeWindowTest, AClientOfARoomSeesTheClockButCannotChangeIt) {
    network.mode = NetworkMode::MultiplayerClient;
    sky.Clock().SetTimeOfDay(14);
    window->OnTargetInitialize();
    rt.Step(1.0 / 60);
    EXPECT_FALSE(window->dayTimeSlider->object().activeSelf());
    EXPECT_TRUE(window->multiplayerObjects->activeSelf());
    window->dayTimeSlider->SetValue(3);
    EXPECT_DOUBLE_EQ(sky.Clock().TimeOfDay(), 14);
    rt.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(window->dayTimeSlider->value(), 14) << "it follows the server's clock";
}

TEST_F(TimeWindowTest, APaceNotOfferedShowsEntryZeroAndStopsASinglePlayerClock) {
    sky.Clock().SetDayCycleMinutes(100);  // x14.4 is not in the list
    sky.Clock().SetSimulating(true);
    window->OnTargetInitialize();
    EXPECT_FLOAT_EQ(window->timeSpeedSlider->value(), 0);
    EXPECT_FALSE(sky.Clock().IsSimulating());
}

}  // namespace
}  // namespace Velmara3D::World::Environment
