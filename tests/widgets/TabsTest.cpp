// SPDX-License-Identifier: MIT
#include "engine/ui/Button.h"
#include "src/ui/widgets/MenuMainTabButton.h"
#include "src/ui/widgets/TabButtonsGroup.h"
#include "src/ui/widgets/TabPageGroup.h"
#include "tests/uikit/UiTestScene.h"

namespace Velmara3D::UI::Basic {
namespace {

using engine::Object;

// Checks how a row of three tab buttons drives its group, the linked pages and an underline. A
// click makes the group raise onSetActiveTab, recorded in raised, and makes the page group call
// OnSetActivePage, recorded here as pairs of previous and new index. The fixture wires everything
// and runs one frame before a test starts.
class RecordingPages : public TabPageGroup {
  public:
    void OnSetActivePage(int last, int now) override { calls.emplace_back(last, now); }
    std::vector<std::pair<int, int>> calls;
};

class TabsTest : public engine::ui::test::UiScene {
  protected:
    TabsTest() {
        Object* row = Box("Tabs", {300, 100}, {400, 50}, nullptr, false);
        group = row->AddComponent<TabButtonsGroup>();
        for (int i = 0; i < 3; ++i) {
            // Centres fall at x = 50, 150 and 250, so the 80 wide tabs leave gaps of 20 and a
            // click hits just one.
            Object* b = Box("Tab" + std::to_string(i), {50.0f + 100 * i, 25}, {80, 40}, row);
            b->AddComponent<engine::ui::Button>()->colors.fadeDuration = 0;
            TabButton* tab =
                i == 1 ? b->AddComponent<MenuMainTabButton>() : b->AddComponent<TabButton>();
            group->tabButtons.emplace_back(tab);
            tabs.push_back(b);
        }
        line = engine::ui::CreateUIObject("Line", tabs[1]);
        // Starts with no width, so a full underline later can only come from activating the tab.
        line->transform().SetLocalScale({0, 1, 1});
        // The cast holds because the loop gave index 1, and no other, a MenuMainTabButton.
        static_cast<MenuMainTabButton*>(group->tabButtons[1].get())->line = line;
        pages = row->AddComponent<RecordingPages>();
        pages->tabButtons = group;
        sub = group->onSetActiveTab.Subscribe([this](int i) { raised.push_back(i); });
        rt.Step(1.0 / 60);
    }
    TabButtonsGroup* group;
    RecordingPages* pages;
    std::vector<Object*> tabs;
    Object* line;
    std::vector<int> raised;
    engine::Subscription sub;
};

TEST_F(TabsTest, ClickingTabsSwitchesAndTheActiveTabAgainRaisesAgain) {
    // The fixture sets no index; the group has numbered its buttons by list position by now.
    EXPECT_EQ(group->tabButtons[2]->index, 2);
    driver.Click(*tabs[2]);
    EXPECT_EQ(group->currentActiveTab, 2);
    EXPECT_TRUE(group->tabButtons[2]->ison);
    EXPECT_FALSE(group->tabButtons[0]->ison);
    driver.Click(*tabs[2]);
    // Two entries for two clicks also show that the fixture's first frame raised nothing.
    EXPECT_EQ(raised, (std::vector<int>{2, 2}));
    // The first pair starts from 0, the page active before any click; the second click passes 2 as
    // both old and new.
    EXPECT_EQ(pages->calls, (std::vector<std::pair<int, int>>{{0, 2}, {2, 2}}));
    EXPECT_EQ(pages->currentActiveIndex, 2);
}

TEST_F(TabsTest, MainMenuTabUnderlineGrowsWhileActiveAndShrinksAfter) {
    driver.Click(*tabs[1]);
    rt.StepFrames(60);
    EXPECT_NEAR(line->transform().localScale().x, 1, 1e-3);
    EXPECT_EQ(line->transform().localScale().y, 1);
    driver.Click(*tabs[0]);
    rt.StepFrames(60);
    EXPECT_NEAR(line->transform().localScale().x, 0, 1e-3);
}

}  // namespace
}  // namespace Velmara3D::UI::Basic
