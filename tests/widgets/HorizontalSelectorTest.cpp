// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/widgets/HorizontalSelector.h"

namespace Velmara3D::UI::Basic {
namespace {

using engine::Object;
using engine::ui::CreateUIObject;
using Localization::LocalizedString;
using Localization::LocalizedText;

// Drives a selector that moves through titled items with two arrows and lights one indicator per
// item. The fixture registers an indicator template, adds three items and records the selector's
// index event and the third item's own event in one vector, so their order can be checked. It
// steps no frame: tests set fields such as index first, and their first step starts the widget.
// Arrow clicks act at once and raise events, while an index written by code is picked up on the
// next frame in silence.
class HorizontalSelectorTest : public ::testing::Test {
  protected:
    HorizontalSelectorTest() {
        rt.RegisterTemplate("Indicator", [](Object& root) {
            Object::Create("On", &root);
            Object::Create("Off", &root);
        });
        root = CreateUIObject("Selector", nullptr);
        selector = root->AddComponent<HorizontalSelector>();
        animator = root->AddComponent<AnimationStatePlayer>();
        selector->label = CreateUIObject("Label", root)->AddComponent<LocalizedText>();
        selector->labelHelper = CreateUIObject("Helper", root)->AddComponent<LocalizedText>();
        indicators = CreateUIObject("Indicators", root);
        selector->indicatorParent = indicators;
        selector->indicatorObject = "Indicator";
        for (const char* t : {"Low", "Mid", "High"}) selector->CreateNewItem(t);
        selected = std::make_shared<engine::Event<>>();
        selector->itemList[2].onValueSelected = selected;
        subs += selected->Subscribe([this] { events.push_back("High selected"); });
        subs += selector->onSelectionChanged.Subscribe(
            [this](int i) { events.push_back(std::to_string(i)); });
    }
    // A missing id becomes a visible marker, so a comparison fails with readable text instead of
    // an exception from an empty optional.
    std::string Title() const { return selector->label->text.id.value_or("<null>"); }
    // Which indicator shows "On", or -1; checks that the others show "Off".
    int OnIndicator() const {
        int on = -1;
        for (size_t i = 0; i < indicators->childCount(); ++i) {
            Object* ind = indicators->GetChild(i);
            bool isOn = ind->Find("On")->activeSelf();
            EXPECT_NE(isOn, ind->Find("Off")->activeSelf());
            if (isOn) on = static_cast<int>(i);
        }
        return on;
    }

    engine::Runtime rt;
    Object* root;
    Object* indicators;
    HorizontalSelector* selector;
    AnimationStatePlayer* animator;
    std::shared_ptr<engine::Event<>> selected;
    std::vector<std::string> events;
    // Destroyed before the events vector and the shared event, since members go in reverse order
    // of declaration.
    engine::SubscriptionBag subs;
};

TEST_F(HorizontalSelectorTest, StartShowsTheItemAndBuildsNamedIndicators) {
    selector->index = 1;
    rt.Step(1.0 / 60);
    EXPECT_EQ(Title(), "Mid");
    EXPECT_EQ(selector->labelHelper->text.id, "Mid");
    ASSERT_EQ(indicators->childCount(), 3u);
    EXPECT_EQ(indicators->GetChild(2)->name(), "High");
    EXPECT_EQ(OnIndicator(), 1);
    // Showing the first item is not a selection: without invokeAtStart, starting raises nothing.
    EXPECT_TRUE(events.empty());
    // The title passed to the last CreateNewItem call stays in this field.
    EXPECT_EQ(selector->_newItemTitle, "High");
}

TEST_F(HorizontalSelectorTest, InvokeAtStartRaisesBothEvents) {
    selector->index = 2;
    selector->invokeAtStart = true;
    rt.Step(1.0 / 60);
    // The index event comes first and the item's own event second.
    EXPECT_EQ(events, (std::vector<std::string>{"2", "High selected"}));
}

// Rows: looping or not, starting index, direction; where it ends and whether events came.
struct StepCase {
    bool loop;
    int start;
    int direction;
    int expected;
    bool raises;
    // Compared only in rows that raise events, so the others leave it empty.
    const char* animation;
};

// Adds the parameter interface to the existing fixture, so the plain tests can go on using that
// fixture without a parameter.
class SelectorStepTest : public HorizontalSelectorTest,
                         public ::testing::WithParamInterface<StepCase> {};

TEST_P(SelectorStepTest, ArrowsStopOrWrapAtBothEnds) {
    const StepCase& c = GetParam();
    selector->loopSelection = c.loop;
    selector->index = c.start;
    rt.Step(1.0 / 60);
    if (c.direction < 0)
        selector->PreviousClick();
    else
        selector->ForwardClick();
    // No frame has passed since the click, so index, title, indicator and events must all be
    // updated within the call itself.
    EXPECT_EQ(selector->index, c.expected);
    EXPECT_EQ(Title(), std::vector<std::string>({"Low", "Mid", "High"})[c.expected]);
    EXPECT_EQ(OnIndicator(), c.expected);
    EXPECT_EQ(!events.empty(), c.raises);
    if (c.raises) {
        EXPECT_EQ(events.front(), std::to_string(c.expected));
        EXPECT_EQ(animator->lastState, c.animation);
        // The helper label carries the title being left: going from Mid to High it reads Mid while
        // the main label reads High.
        EXPECT_EQ(selector->labelHelper->text.id,
                  (std::vector<std::string>{"Low", "Mid", "High"})[c.start]);
    } else {
        // An arrow stopped at an end does not even play an animation.
        EXPECT_EQ(animator->playCount, 0);
    }
    // One more frame must not move the indicator or undo what the click did.
    rt.Step(1.0 / 60);
    EXPECT_EQ(OnIndicator(), c.expected);
}

// The animation names run opposite to the arrows: PreviousClick plays "Forward" and ForwardClick
// plays "Previous". With looping, back from 0 lands on 2 and forward from 2 lands on 0; without
// it, the same two clicks change nothing.
INSTANTIATE_TEST_SUITE_P(Ends, SelectorStepTest,
                         ::testing::Values(StepCase{false, 0, -1, 0, false, ""},
                                           StepCase{false, 2, +1, 2, false, ""},
                                           StepCase{true, 0, -1, 2, true, "Forward"},
                                           StepCase{true, 2, +1, 0, true, "Previous"},
                                           StepCase{false, 1, -1, 0, true, "Forward"},
                                           StepCase{false, 1, +1, 2, true, "Previous"}),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             const StepCase& c = info.param;
                             // Gives names such as LoopingPreviousFrom0. GoogleTest allows no
                             // minus sign in a test name, so the direction is spelled out as a
                             // word.
                             return std::string(c.loop ? "Looping" : "NotLooping") +
                                    (c.direction < 0 ? "PreviousFrom" : "ForwardFrom") + std::to_string(c.start);
                         });

TEST_F(HorizontalSelectorTest, IndexSetFromCodeRedrawsNextFrameWithoutEvents) {
    rt.Step(1.0 / 60);
    selector->index = 2;
    // The title still shows the old item, because writing the field does not redraw by itself.
    EXPECT_EQ(Title(), "Low");
    rt.Step(1.0 / 60);
    EXPECT_EQ(Title(), "High");
    EXPECT_EQ(OnIndicator(), 2);
    // A redraw must not add to the indicators already there; the count would then be 6.
    EXPECT_EQ(indicators->childCount(), 3u);
    EXPECT_TRUE(events.empty());
}

TEST_F(HorizontalSelectorTest, IndexOutsideTheItemsIsBroughtBackWithAWarning) {
    rt.Step(1.0 / 60);
    engine::ScopedLogCapture log;
    selector->index = 7;
    rt.Step(1.0 / 60);
    EXPECT_EQ(selector->index, 2);
    EXPECT_EQ(Title(), "High");
    EXPECT_TRUE(log.Contains("index 7 is outside"));
    selector->index = -3;
    // Clicked with no frame in between, so the click itself has to bring -3 back into range: it
    // becomes 0 and then moves on to 1, which raises the only event of this test.
    selector->ForwardClick();
    EXPECT_EQ(selector->index, 1);
    // Emptied by code: nothing is read, nothing raised, no indicator left.
    selector->itemList.clear();
    selector->index = 0;
    selector->ForwardClick();
    selector->PreviousClick();
    rt.Step(1.0 / 60);
    selector->UpdateUI();
    EXPECT_EQ(indicators->childCount(), 0u);
    EXPECT_EQ(events, (std::vector<std::string>{"1"}));
}

// Switching indicators off takes the whole container out of the tree, and the arrows must work
// without it. The container is looked up by name here, because the fixture's pointer to it should
// not be used after its removal.
TEST_F(HorizontalSelectorTest, WithoutIndicatorsTheContainerIsRemoved) {
    selector->enableIndicators = false;
    rt.Step(1.0 / 60);
    rt.Step(1.0 / 60);
    EXPECT_EQ(root->Find("Indicators"), nullptr);
    selector->ForwardClick();
    EXPECT_EQ(selector->index, 1);
}

}  // namespace
}  // namespace Velmara3D::UI::Basic
