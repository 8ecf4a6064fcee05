// SPDX-License-Identifier: MIT
#include "src/ui/TopPromptBox.h"

#include <gtest/gtest.h>

#include "tests/interface/InterfaceFixture.h"

namespace Velmara3D::UI {
namespace {

class TopPromptBoxTest : public InterfaceFixture {
protected:
    float Y(const engine::Ref<TopPromptBox>& p) {
        return engine::ui::GetRectTransform(p->gameObject())->anchoredPosition().y;
    }
    // Steps whole frames of 1/60 s until `seconds` of game time have passed since `start`.
    void StepTo(double start, double seconds) {
        while (rt.time().time < start + seconds) rt.Step(1.0 / 60);
    }
};

TEST_F(TopPromptBoxTest, TwoPromptsShownTogetherStackOneHeightApart) {
    hub->topPromptDistance = 20;
    hub->ShowTopPromptBox("first");
    hub->ShowTopPromptBox("second", std::make_shared<std::vector<std::string>>(std::vector<std::string>{"x"}));
    ASSERT_EQ(hub->_topPromptBoxes.size(), 2u);
    engine::Ref<TopPromptBox> first = hub->_topPromptBoxes[0];
    engine::Ref<TopPromptBox> second = hub->_topPromptBoxes[1];
    rt.StepFrames(2);
    EXPECT_EQ(TextUnder(first->gameObject()), "first");
    EXPECT_FLOAT_EQ(Y(first), -20);
    EXPECT_FLOAT_EQ(Y(second), -50);  // one height (30) below the first
}

TEST_F(TopPromptBoxTest, TheNextPromptMovesUpWhileTheOneAboveCollapses) {
    hub->topPromptDistance = 20;
    const double start = rt.time().time;
    hub->ShowTopPromptBox("first");
    engine::Ref<TopPromptBox> first = hub->_topPromptBoxes[0];
    StepTo(start, 1);
    hub->ShowTopPromptBox("second");
    engine::Ref<TopPromptBox> second = hub->_topPromptBoxes[1];
    rt.StepFrames(2);
    EXPECT_FLOAT_EQ(Y(second), -50);

    StepTo(start, 2.9);  // the first is still within its waiting time
    EXPECT_FLOAT_EQ(Y(second), -50);
    EXPECT_FLOAT_EQ(first->fadeOutState, 0);

    StepTo(start, 3.5);  // the first is collapsing: the second is on its way up
    EXPECT_GT(first->fadeOutState, 0);
    EXPECT_LT(first->fadeOutState, 1);
    EXPECT_GT(Y(second), -50);
    EXPECT_LT(Y(second), -20);
    EXPECT_EQ(first->pageAnimationManager->pageState, Basic::PageState::Closed);  // its page closed in 0.3 s

    StepTo(start, 4.2);  // wait and fade have passed: the first is gone, the second took its slot
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(hub->_topPromptBoxes.size(), 1u);
    EXPECT_FLOAT_EQ(Y(second), -20);
}

TEST_F(TopPromptBoxTest, PromptsRunOnTheGameClock) {
    hub->ShowTopPromptBox("paused");
    engine::Ref<TopPromptBox> prompt = hub->_topPromptBoxes[0];
    rt.time().timeScale = 0;
    rt.StepSeconds(10);
    EXPECT_TRUE(prompt);
    EXPECT_FLOAT_EQ(prompt->fadeOutState, 0);
    rt.time().timeScale = 1;
    rt.StepSeconds(4.2);
    EXPECT_FALSE(prompt);
    EXPECT_TRUE(hub->_topPromptBoxes.empty());
}

}  // namespace
}  // namespace Velmara3D::UI
