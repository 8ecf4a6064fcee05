// SPDX-License-Identifier: MIT
#include "engine/ui/Button.h"
#include "src/ui/widgets/Switcher.h"
#include "tests/uikit/UiTestScene.h"

namespace Velmara3D::UI::Basic {
namespace {

using engine::Object;

// Checks when a switch reports a change and where its knob ends up. The fixture builds a button
// with a knob inside, wires both to the switcher and records each onChanged value in reports.
// Tests set isOn, toggle or click, then step frames, since reports and knob moves are expected
// from the frame update and not from the assignment.
class SwitcherTest : public engine::ui::test::UiScene {
  protected:
    SwitcherTest() {
        root = Box("Switch", {100, 100}, {80, 40});
        root->AddComponent<engine::ui::Button>();
        knob = Box("Knob", {20, 20}, {30, 30}, root);
        // The knob lies on top of the button, so it must let pointer hits through to the root.
        knob->GetComponent<engine::ui::Image>()->raycastTarget = false;
        sw = root->AddComponent<Switcher>();
        sw->handler = knob;
        sw->background = root->GetComponent<engine::ui::Image>();
        sw->handlerPositionLeft = 20;
        sw->handlerPositionRight = 60;
        sw->offColor = engine::Color::Gray();
        sw->onColor = engine::Color::Green();
        // Without the tween the knob is at its end position after one step; the click test turns
        // the tween back on.
        sw->enableTweenAnimation = false;
        sub = sw->onChanged.Subscribe([this](bool on) { reports.push_back(on); });
    }
    float KnobX() const { return engine::ui::GetRectTransform(knob)->anchoredPosition().x; }
    Object* root;
    Object* knob;
    Switcher* sw;
    std::vector<bool> reports;
    engine::Subscription sub;
};

TEST_F(SwitcherTest, ChangeIsReportedOnceOnTheNextFrame) {
    rt.Step(1.0 / 60);
    EXPECT_TRUE(reports.empty());
    sw->isOn = true;
    EXPECT_TRUE(reports.empty());
    rt.Step(1.0 / 60);
    // A second frame with no change shows that the report is not repeated.
    rt.Step(1.0 / 60);
    EXPECT_EQ(reports, (std::vector<bool>{true}));
    EXPECT_EQ(KnobX(), 60);
    EXPECT_EQ(sw->background->color, engine::Color::Green());
}

TEST_F(SwitcherTest, OnThenOffWithinOneFrameReportsNothing) {
    rt.Step(1.0 / 60);
    sw->isOn = true;
    // isOn is back to false before a frame runs, so the switch sees no net change.
    sw->Toggle();
    rt.Step(1.0 / 60);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(KnobX(), 20);
}

TEST_F(SwitcherTest, StartingOnReportsTrueOnTheFirstFrame) {
    // Set before the first step, so starting in the on state counts as a change from off.
    sw->isOn = true;
    rt.Step(1.0 / 60);
    EXPECT_EQ(reports, (std::vector<bool>{true}));
}

TEST_F(SwitcherTest, ClickTogglesAndTheTweenEndsAtTheTarget) {
    sw->enableTweenAnimation = true;
    sw->smoothTime = 0.2f;
    rt.Step(1.0 / 60);
    driver.Click(*root);
    EXPECT_TRUE(sw->isOn);
    rt.StepSeconds(0.1);
    EXPECT_GT(KnobX(), 20);
    EXPECT_LT(KnobX(), 60);
    // Now 0.4 s in total, twice the smooth time, so the knob must sit exactly on 60.
    rt.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(KnobX(), 60);
    EXPECT_EQ(reports, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace Velmara3D::UI::Basic
