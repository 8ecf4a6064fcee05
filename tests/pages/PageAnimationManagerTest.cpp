// SPDX-License-Identifier: MIT
#include "src/ui/pages/PageAnimationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/Easing.h"
#include "engine/ui/UiTweens.h"

namespace Velmara3D::UI::Basic {
namespace {

// Frames of 50 ms. A 0.3 s float duration is a hair over 0.3 s, so the tweens reach their end
// on frame 6 and the end step runs on frame 7.
constexpr double kDt = 0.05;

// A page under a root, with its group alpha, recording its events and the state each one saw.
class PageAnimationManagerTest : public testing::Test {
protected:
    void SetUp() override {
        root = engine::ui::CreateUIObject("Canvas", nullptr);
        pageObject = engine::ui::CreateUIObject("Page", root);
        group = pageObject->AddComponent<engine::ui::CanvasGroup>();
        page = pageObject->AddComponent<PageAnimationManager>();
        // The state is read inside the listener, so each entry shows what pageState was at the
        // moment of the event and not after the call.
        page->onPageOpened.AddListener([this] { events.push_back("opened " + State()); });
        page->onPageClosed.AddListener([this] { events.push_back("closed " + State()); });
    }

    // Gives the enum's number: 1 is Opening and 2 is Open, so "opened 1" means the event came
    // before the state moved on to Open.
    std::string State() const { return std::to_string(static_cast<int>(page->pageState)); }
    // Reads x only, as the zoom is taken to be the same on all axes.
    float Scale() const { return pageObject->transform().localScale().x; }
    engine::Vector2 Position() const {
        return engine::ui::GetRectTransform(pageObject)->anchoredPosition();
    }
    void Frames(int n) { rt.StepFrames(n, kDt); }
    // Seven frames cover an opening of up to 0.3 s with its end step. The events are cleared so
    // that a test sees only what follows.
    void OpenFully() {
        page->OpenPage();
        Frames(7);
        events.clear();
    }

    engine::Runtime rt;
    engine::Object* root = nullptr;
    engine::Object* pageObject = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
    PageAnimationManager* page = nullptr;
    std::vector<std::string> events;
};

TEST_F(PageAnimationManagerTest, ZoomPopDefaultsGrowAndFadeInThenShrinkAndFadeOut) {
    // The numbers below rest on these defaults, so they are checked first.
    EXPECT_FLOAT_EQ(page->openingZoomPopScale, 0.8f);
    EXPECT_FLOAT_EQ(page->openingAnimationDuration, 0.3f);

    page->OpenPage();
    EXPECT_EQ(page->pageState, PageState::Opening);
    EXPECT_TRUE(page->InAnimation);
    // The start values are in place as soon as OpenPage returns, before any frame has run, so the
    // page does not flash at full size.
    EXPECT_FLOAT_EQ(Scale(), 0.8f);
    EXPECT_FLOAT_EQ(group->alpha, 0);

    // 3 frames of 0.05 s are 0.15 s of 0.3 s. The eased value is sin(45°), about 0.707, so the
    // scale is about 0.941 and the alpha about 0.707.
    Frames(3);  // half way, on a sine ease-out
    const float eased = engine::Ease(engine::EaseType::OutSine, 0.5f);
    EXPECT_NEAR(Scale(), 0.8f + 0.2f * eased, 1e-3);
    EXPECT_NEAR(group->alpha, eased, 1e-3);
    EXPECT_TRUE(events.empty());

    // Frame 6 brings the look to its end while the state stays Opening; only the end step on frame
    // 7 raises the event and sets Open.
    Frames(3);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_EQ(page->pageState, PageState::Opening);
    Frames(1);
    EXPECT_EQ(page->pageState, PageState::Open);
    EXPECT_FALSE(page->InAnimation);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened 1"}));

    page->ClosePage();
    EXPECT_EQ(page->pageState, PageState::Closing);
    Frames(3);
    // The ease-in at half time is 1 - cos(45°), about 0.293, so the scale is again about 0.941 and
    // the alpha about 0.707.
    const float easedIn = engine::Ease(engine::EaseType::InSine, 0.5f);
    EXPECT_NEAR(Scale(), 1 - 0.2f * easedIn, 1e-3);
    EXPECT_NEAR(group->alpha, 1 - easedIn, 1e-3);
    // Four more frames make seven, the same count as for the opening.
    Frames(4);
    EXPECT_EQ(page->pageState, PageState::Closed);
    EXPECT_FLOAT_EQ(Scale(), 0.8f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"opened 1", "closed 3"}));
    EXPECT_TRUE(pageObject->activeSelf()) << "the object is only shut with the flag set";
}

TEST_F(PageAnimationManagerTest, OpeningAClosingPageCancelsTheClosingAndItsTweens) {
    // With the flag set, a closing that was not cancelled would also switch the object off, which
    // the check on activeSelf would show.
    page->controlActivationStateOfObject = true;
    // The closing takes 10 frames and the opening 2. A closing tween left alive would go on
    // pulling alpha and scale down after the opening had ended.
    page->closingAnimationDuration = 0.5f;  // longer than the opening: its tweens must not win
    page->openingAnimationDuration = 0.1f;
    OpenFully();
    page->ClosePage();
    Frames(2);
    page->OpenPage();
    // The closing ran 2 of its 10 frames, so it would have ended about 9 frames from here.
    Frames(12);  // well past the end of the cancelled closing
    EXPECT_EQ(events, (std::vector<std::string>{"opened 1"}));
    EXPECT_EQ(page->pageState, PageState::Open);
    EXPECT_TRUE(pageObject->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(PageAnimationManagerTest, ClosingAnOpeningPageCancelsTheOpening) {
    page->controlActivationStateOfObject = true;
    page->OpenPage();
    Frames(2);
    page->ClosePage();
    // More than either direction needs. An opening that was still running would have added an
    // "opened" entry by now.
    Frames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"closed 3"}));
    EXPECT_EQ(page->pageState, PageState::Closed);
    EXPECT_FALSE(page->InAnimation);
    EXPECT_FALSE(pageObject->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(PageAnimationManagerTest, AStyleOutsideTheListEndsInTheSameCall) {
    // Values outside the enum match no animation, so the page goes straight to its end step
    // without waiting for a frame.
    page->openingAnimationStyle = static_cast<PageAnimationStyle>(7);
    page->closingAnimationStyle = static_cast<PageAnimationStyle>(-1);
    // Neither 0 nor 1, so any write to the alpha by a tween would show.
    group->alpha = 0.25f;
    page->OpenPage();
    EXPECT_EQ(events, (std::vector<std::string>{"opened 1"})) << "raised while still Opening";
    EXPECT_EQ(page->pageState, PageState::Open);
    EXPECT_FALSE(page->InAnimation);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f) << "no tween touched the look";
    page->ClosePage();
    EXPECT_EQ(page->pageState, PageState::Closed);
    EXPECT_EQ(events.back(), "closed 3");
}

TEST_F(PageAnimationManagerTest, SlideRestingPositionIsRecordedOnceByEitherDirection) {
    page->openingAnimationStyle = PageAnimationStyle::Slide;
    page->closingAnimationStyle = PageAnimationStyle::Slide;
    // Closing moves along x while the opening moves along y, so the two offsets cannot be mistaken
    // for each other.
    page->closingSlideDirection = {1, 0};
    engine::ui::GetRectTransform(pageObject)->SetAnchoredPosition({10, 20});

    page->OpenPage();
    // The page starts 100 units below its resting place: 20 - 100 = -80.
    EXPECT_EQ(Position(), (engine::Vector2{10, -80}));
    Frames(7);
    EXPECT_EQ(Position(), (engine::Vector2{10, 20}));

    engine::ui::GetRectTransform(pageObject)->SetAnchoredPosition({300, 300});  // moved by hand
    page->ClosePage();
    // Closing starts from the position recorded by the first opening, so the page jumps back from
    // (300, 300) before it slides.
    EXPECT_EQ(Position(), (engine::Vector2{10, 20}));
    Frames(7);
    // One slide length along the closing direction: 10 + 100 = 110.
    EXPECT_EQ(Position(), (engine::Vector2{110, 20}));
    page->OpenPage();
    Frames(7);
    // Had the second opening recorded the position again, the page would have come to rest at 110.
    EXPECT_EQ(Position(), (engine::Vector2{10, 20}));
}

TEST_F(PageAnimationManagerTest, AnInactivePageStaysAsItIs) {
    OpenFully();
    pageObject->SetActive(false);
    // With its object inactive the page takes no orders: the state stays Open and no event is
    // raised.
    page->ClosePage();
    EXPECT_EQ(page->pageState, PageState::Open);

    // The flag lets the page control its own object only, so an inactive parent still stops the
    // opening.
    page->controlActivationStateOfObject = true;
    root->SetActive(false);  // the parent keeps it out of the hierarchy
    page->OpenPage();
    Frames(7);
    EXPECT_EQ(page->pageState, PageState::Open);
    // OpenFully cleared the list, so this covers both refused calls.
    EXPECT_TRUE(events.empty());
}

TEST_F(PageAnimationManagerTest, OpeningTwiceRunsBothOpeningsToTheirEnd) {
    page->OpenPage();
    Frames(2);
    page->OpenPage();
    // Frame 7 in total, where the first opening ends. The second began after frame 2 and so ends
    // on frame 9.
    Frames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"opened 1"}));
    EXPECT_EQ(page->pageState, PageState::Open);
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"opened 1", "opened 2"})) << "the second end step finds the page Open";
    EXPECT_EQ(page->pageState, PageState::Open);
}

TEST_F(PageAnimationManagerTest, OpeningCancelsAClosingThatOutlivedAnEarlierOne) {
    OpenFully();
    page->ClosePage();  // ends after 0.3 s
    Frames(2);
    page->closingAnimationDuration = 0.6f;
    // 0.6 s are 12 frames, so this closing would have its end step about frame 15, counted from
    // the first ClosePage.
    page->ClosePage();  // ends 0.6 s from here
    Frames(5);          // the first closing ended: Closed, not animating, second still running
    EXPECT_EQ(page->pageState, PageState::Closed);
    // InAnimation is already false while a closing still runs, so OpenPage cannot rely on that
    // flag to decide whether there is something to cancel.
    EXPECT_FALSE(page->InAnimation);
    page->OpenPage();
    // Reaches frame 17, past the end of the second closing, which would have added another
    // "closed" entry.
    Frames(10);
    EXPECT_EQ(page->pageState, PageState::Open);
    EXPECT_EQ(events, (std::vector<std::string>{"closed 3", "opened 1"}));
}

TEST_F(PageAnimationManagerTest, AListenerThatClosesThePageKeepsTheClosingState) {
    // Calls back into the page from its own end step. Once the event returns, that step must not
    // overwrite Closing with Open.
    page->onPageOpened.AddListener([this] { page->ClosePage(); });
    page->OpenPage();
    Frames(7);
    EXPECT_EQ(page->pageState, PageState::Closing);
    EXPECT_TRUE(page->InAnimation);
    // The closing began on frame 7, so it ends on frame 14.
    Frames(7);
    EXPECT_EQ(page->pageState, PageState::Closed);
}

TEST_F(PageAnimationManagerTest, AListenerMayDestroyThePageAtOnce) {
    // The page is gone when this listener returns, so the end step must not touch its members
    // after raising the event.
    page->onPageClosed.AddListener([this] { rt.DestroyImmediate(pageObject); });
    OpenFully();
    page->ClosePage();
    Frames(7);
    // Looked up by name, because page and pageObject point to destroyed objects here.
    EXPECT_EQ(rt.FindObject("Page"), nullptr);
}

TEST_F(PageAnimationManagerTest, ADestroyedPageLeavesNoTweensBehind) {
    page->OpenPage();
    Frames(1);
    rt.Destroy(pageObject);
    // Only 3 of the 6 tween frames have run, so the tweens cannot have ended by themselves: a
    // count of 0 means that the destruction removed them.
    Frames(2);
    EXPECT_EQ(engine::ui::Tweens(rt).ActiveCount(), 0u);
}

}  // namespace
}  // namespace Velmara3D::UI::Basic
