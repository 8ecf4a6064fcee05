// SPDX-License-Identifier: MIT
#include "src/world/environment/TimeSettingsFunctionWindow.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/ui/Hooks.h"
#include "src/world/environment/TimeWindowRules.h"

namespace Velmara3D::World::Environment {
namespace {

// Tests the time settings window against a real sky model under a chosen network mode. This hook
// reports whatever `mode` holds at the moment of the call, so a test can change it after SetUp.
// The fixture installs the hook, builds the window from its template and connects it to an object
// carrying the sky. From there OnTargetInitialize and a runtime step bring the clock into the
// window, while moving a slider writes to the clock at once if the mode allows it.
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
        // The component gets just the address; the sky itself stays a member of the fixture.
        target->AddComponent<SceneSky>()->sky = &sky;
        // The template has to be registered before it can be instantiated by name.
        RegisterTimeSettingsWindowTemplate(rt);
        engine::Object* root = rt.Instantiate(kTimeSettingsWindowTemplate);
        ASSERT_NE(root, nullptr);
        window = root->GetComponent<TimeSettingsFunctionWindow>();
        ASSERT_NE(window, nullptr);
        window->SetController(target);
        // SetController is given the object and must find the sky through its component.
        ASSERT_EQ(window->environmentManager, &sky);
    }
    // The hook is a member of this fixture, so the global pointer must be cleared before it
    // dangles.
    void TearDown() override { UI::Hooks::SetNetworkMode(nullptr); }
};

TEST_F(TimeWindowTest, AHostSetsTheClockAndTheWindowFollowsItWithoutWritingBack) {
    // Half past nine has an exact float value, so the slider can match the clock without rounding.
    sky.Clock().SetTimeOfDay(9.5);
    window->OnTargetInitialize();
    rt.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(window->dayTimeSlider->value(), 9.5f);
    EXPECT_EQ(window->timeDisplay->text(), "09:30");
    EXPECT_FALSE(window->inSet);

    // No step is needed in this direction: the clock has the new value when SetValue returns.
    window->dayTimeSlider->SetValue(22);
    EXPECT_DOUBLE_EQ(sky.Clock().TimeOfDay(), 22);
    window->monthSlider->SetValue(2);
    EXPECT_EQ(sky.Clock().Month(), 2);
    // Choosing February also shortens the day slider, so that it cannot offer the 29th to 31st.
    EXPECT_FLOAT_EQ(window->daySlider->maxValue(), 28);
    window->timeSpeedSlider->SetValue(0);  // entry 0 stands the clock
    EXPECT_FALSE(sky.Clock().IsSimulating());
    // The label is compared by its text id, so the test does not depend on the displayed wording.
    EXPECT_EQ(window->timeSpeedDisplay->text.id, "fw-time-settings-static");
    window->timeSpeedSlider->SetValue(3);  // x60: a day in 24 minutes
    EXPECT_TRUE(sky.Clock().IsSimulating());
    EXPECT_FLOAT_EQ(sky.Clock().DayCycleMinutes(), 24);
    EXPECT_EQ(window->timeSpeedDisplay->text.id, "fw-time-settings-mul");
}

// The two flags are separate because a multiplayer server may change the clock but does not get
// the host's view.
struct ModeCase {
    const char* name;
    NetworkMode mode;
    bool canChange;  // moving a slider changes the clock
    bool hostView;   // the speed row instead of the room's date and clock
};

class TimeWindowByMode : public TimeWindowTest, public ::testing::WithParamInterface<ModeCase> {};

// What each network mode sees and what moving the sliders does there. The
// clock runs at a pace the list does not offer, which only a single-player
// host stops.
TEST_P(TimeWindowByMode, ShowsItsObjectsAndChangesTheClockOnlyWithTheRight) {
    const ModeCase& c = GetParam();
    network.mode = c.mode;
    ASSERT_TRUE(sky.Clock().SetDate(2024, 3, 9));
    sky.Clock().SetTimeOfDay(14.5);
    // 1440 / 100 gives a pace of x14.4.
    sky.Clock().SetDayCycleMinutes(100);
    sky.Clock().SetSimulating(true);
    window->OnTargetInitialize();
    rt.Step(1.0 / 60);

    EXPECT_TRUE(window->dayTimeSlider->object().activeInHierarchy()) << "the sliders follow the clock in every mode";
    EXPECT_TRUE(window->monthSlider->object().activeInHierarchy());
    EXPECT_EQ(window->timeSpeedSlider->object().activeInHierarchy(), c.hostView);
    EXPECT_EQ(window->timeSpeedDisplay->object().activeInHierarchy(), c.hostView);
    // The speed row and the multiplayer objects exclude each other.
    EXPECT_EQ(window->multiplayerObjects->activeInHierarchy(), !c.hostView);
    EXPECT_EQ(window->timeHolder->text(), "03/09 14:30:00");
    EXPECT_EQ(window->timeDisplay->text(), "14:30");
    // Initialising the window is what stops the clock, and it does so in single-player mode alone.
    EXPECT_EQ(sky.Clock().IsSimulating(), c.mode != NetworkMode::SinglePlayerHost);

    window->dayTimeSlider->SetValue(3);
    // The month goes first: the day slider then ends at 30, the value set next.
    window->monthSlider->SetValue(4);
    window->daySlider->SetValue(30);
    EXPECT_DOUBLE_EQ(sky.Clock().TimeOfDay(), c.canChange ? 3 : 14.5);
    EXPECT_EQ(sky.Clock().Month(), c.canChange ? 4 : 3);
    EXPECT_EQ(sky.Clock().Day(), c.canChange ? 30 : 9);
    // A refused slider keeps its moved position until the window refreshes, so the comparison
    // needs this step.
    rt.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(window->dayTimeSlider->value(), static_cast<float>(sky.Clock().TimeOfDay()))
        << "the slider is back on the clock";
    // April ends at 30 where the change was allowed; elsewhere the clock stays in March with 31.
    EXPECT_FLOAT_EQ(window->daySlider->maxValue(), c.canChange ? 30 : 31);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TimeWindowByMode,
    ::testing::Values(ModeCase{"Disconnected", NetworkMode::Disconnected, false, false},
                      ModeCase{"MultiplayerClient", NetworkMode::MultiplayerClient, false, false},
                      ModeCase{"MultiplayerServer", NetworkMode::MultiplayerServer, true, false},
                      ModeCase{"SinglePlayerHost", NetworkMode::SinglePlayerHost, true, true},
                      ModeCase{"MultiplayerHost", NetworkMode::MultiplayerHost, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct PictureCase {
    const char* name;
    double hours;
    bool night;
};

class TimeWindowPicture : public TimeWindowTest, public ::testing::WithParamInterface<PictureCase> {};

// Compares the sprite shown with the window's own two, so the test does not depend on which images
// they are.
TEST_P(TimeWindowPicture, ShowsTheNightBefore6_30AndAfter18_30) {
    sky.Clock().SetTimeOfDay(GetParam().hours);
    window->OnTargetInitialize();
    rt.Step(1.0 / 60);
    EXPECT_EQ(window->dayOrNight->sprite, GetParam().night ? window->nightSprite : window->daySprite);
}

// Both limits, 6.5 and 18.5, belong to the day; 0.01 hours outside them it is night.
INSTANTIATE_TEST_SUITE_P(Thresholds, TimeWindowPicture,
                         ::testing::Values(PictureCase{"Midnight", 0, true},
                                           PictureCase{"JustBeforeDawn", 6.49, true},
                                           PictureCase{"Dawn", 6.5, false},
                                           PictureCase{"Dusk", 18.5, false},
                                           PictureCase{"JustAfterDusk", 18.51, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeWindowTest, APaceNotOfferedShowsEntryZeroAndStopsASinglePlayerClock) {
    sky.Clock().SetDayCycleMinutes(100);  // x14.4 is not in the list
    sky.Clock().SetSimulating(true);
    window->OnTargetInitialize();
    // Entry 0 serves both a standing clock and a pace without an entry of its own.
    EXPECT_FLOAT_EQ(window->timeSpeedSlider->value(), 0);
    // The fixture's default mode is the single-player host, and the clock stops during
    // initialisation, before any step.
    EXPECT_FALSE(sky.Clock().IsSimulating());
}

}  // namespace
}  // namespace Velmara3D::World::Environment
