// SPDX-License-Identifier: MIT
// The overview's sign groups, its focal-point tool window opened from a real
// function bar, and its per-frame step where no local player exists.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/modes/ModesManager.h"
#include "src/modes/OverviewMode/FocalPointsSettingsFunctionWindow.h"
#include "src/modes/OverviewMode/OverviewModeController.h"
#include "src/ui/InterfaceTemplates.h"
#include "src/ui/UIInterfaceManager.h"
#include "src/ui/function_bar/FunctionBarTemplates.h"
#include "src/ui/widgets/StatusBar.h"

namespace {

using namespace Velmara3D;
using Modes::OverviewMode::FocalPointsSettingsFunctionWindow;
using Modes::OverviewMode::OverviewModeController;
using Modes::OverviewMode::SignManager;

// Puts the controller and the sign manager on one plain object with two groups, adds a real bar
// and gives it a single function unit. No network is started here, so the overview has no owner.
// The raw pointers refer to components living in rt.
class OverviewModeTest : public ::testing::Test {
  protected:
    OverviewModeTest() {
        hub = UI::CreateInterfaceHub(rt);
        bar = UI::CreateFunctionBar(*hub->uiCanvas->gameObject());
        Modes::OverviewMode::RegisterFocalPointsSettingsWindowTemplate(rt);
        engine::Object* modeObject = rt.CreateObject("Overview");
        overview = modeObject->AddComponent<OverviewModeController>();
        overview->modeId = Modes::OverviewMode::kOverviewModeId;
        signs = modeObject->AddComponent<SignManager>();
        // The controller gets its sign manager by hand, before the first frame runs, as no scene
        // template is there to wire the two together.
        overview->signManager = signs;
        for (const char* name : {"Landmarks", "Buildings"})
            signs->focalPointGroups.emplace_back(engine::Object::Create(name, modeObject));
        group = std::make_shared<UI::FunctionGroup>();
        unit = std::make_shared<UI::FunctionUnit>();
        unit->functionWindow = Modes::OverviewMode::kFocalPointsSettingsWindowTemplate;
        // The unit names the window by its template and points it at the object that carries the
        // sign manager, whose groups the window's switches then reflect.
        unit->controlTarget = modeObject;
        group->functions.push_back(unit);
        rt.StepFrames(2);
        // Frames run on both sides of the registration, so the new objects have been stepped
        // before the bar receives the group, and the bar before a test body begins.
        bar->RegisterFunctionGroup(group);
        rt.StepFrames(2);
    }

    // Returns null when the bar holds no window after thirty frames, so callers assert on the
    // result first. It looks at the first loaded window alone, which is enough while a test has
    // one open.
    FocalPointsSettingsFunctionWindow* OpenWindow() {
        bar->OpenWindow(group, unit);
        rt.StepFrames(30);
        auto& loaded = bar->loadedWindows;
        if (loaded.empty() || !loaded[0].window) return nullptr;
        return loaded[0].window->object().GetComponent<FocalPointsSettingsFunctionWindow>();
    }

    engine::Runtime rt;
    UI::UIInterfaceManager* hub = nullptr;
    UI::FunctionBar* bar = nullptr;
    OverviewModeController* overview = nullptr;
    SignManager* signs = nullptr;
    std::shared_ptr<UI::FunctionGroup> group;
    std::shared_ptr<UI::FunctionUnit> unit;
};

TEST_F(OverviewModeTest, SignGroupsAreShownAndHiddenByIndex) {
    EXPECT_TRUE(signs->GetFocalPointActiveState(0));
    signs->SetFocalPointActiveState(1, false);
    EXPECT_FALSE(signs->GetFocalPointActiveState(1));
    EXPECT_FALSE(signs->focalPointGroups[1]->activeSelf());
    // Two groups make 0 and 1 the valid indexes, so -1 and 2 are the nearest ones outside at
    // either end.
    for (int outside : {-1, 2}) {
        signs->SetFocalPointActiveState(outside, false);  // a caller's error: nothing happens
        EXPECT_FALSE(signs->GetFocalPointActiveState(outside));
    }
    EXPECT_TRUE(signs->GetFocalPointActiveState(0));
}

TEST_F(OverviewModeTest, TheWindowHasOneSwitchPerGroupThatDrivesItAndShowsItOnReopening) {
    // Hiding the second group first makes the switches start out different, which a window that
    // ignored the groups' state could not match.
    signs->SetFocalPointActiveState(1, false);
    FocalPointsSettingsFunctionWindow* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->switchers.size(), 2u);
    EXPECT_TRUE(window->switchers[0]->isOn);
    EXPECT_FALSE(window->switchers[1]->isOn);

    window->switchers[0]->Toggle();  // as a click does
    rt.StepFrames(1);
    EXPECT_FALSE(signs->focalPointGroups[0]->activeSelf()) << "the group's signs go with the switch";

    bar->loadedWindows[0].window->CloseWindow();
    rt.StepFrames(30);
    bar->OpenWindow(group, unit);
    rt.StepFrames(30);
    ASSERT_EQ(bar->loadedWindows.size(), 1u);
    // The same component is expected again: a closed window is kept and reused. Its switches must
    // therefore be refreshed on reopening and not added once more, which would make four.
    EXPECT_EQ(bar->loadedWindows[0].window->object().GetComponent<FocalPointsSettingsFunctionWindow>(), window);
    EXPECT_FALSE(window->switchers[0]->isOn) << "reopened, the window shows the switch off";
    EXPECT_EQ(window->switchers.size(), 2u);
}

TEST_F(OverviewModeTest, WithoutALocalPlayerTheStepKeepsItsButtonAndLeavesTheStatusLineAlone) {
    // A dedicated server, or a client before its player starts: no local
    // mode stack, and this overview belongs to nobody on this peer.
    ASSERT_EQ(Modes::ModesManager::Instance(), nullptr);
    auto* status = rt.CreateObject("Status")->AddComponent<UI::Basic::StatusBar>();
    status->constantStatusText = "fp-pv";
    overview->goBackButton = engine::Object::Create("Back", &overview->object());
    rt.StepFrames(3);
    EXPECT_TRUE(overview->goBackButton->activeSelf());
    EXPECT_FALSE(overview->_goBackButtonHided);
    EXPECT_EQ(status->constantStatusText.id, std::optional<std::string>("fp-pv"))
        << "another player's overview must not set this user's status line";
}

}  // namespace
