// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiRaycaster.h"
#include "tests/uikit/UiTestScene.h"

namespace engine::ui::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using EventSystemTest = UiScene;

// The recorder writes "name:event" to the shared log, so the expected list fixes both the events
// and their order. Click brings the pointer over the object first, which is where Enter comes
// from.
TEST_F(EventSystemTest, ClickSendsEnterDownUpClickAndExitOnLeaving) {
    Object* a = Box("A", {100, 100}, {50, 50});
    Record(a);
    driver.Click(*a);
    driver.MoveTo({600, 600});
    EXPECT_THAT(log, ElementsAre("A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"));
}

TEST_F(EventSystemTest, ReleaseOutsideThePressedObjectDoesNotClick) {
    Object* a = Box("A", {100, 100}, {50, 50});
    Object* b = Box("B", {300, 100}, {50, 50});
    Record(a);
    Record(b);
    // The pointer moves 200 while held. A threshold above that keeps drag events out of the log.
    driver.eventSystem().dragThreshold = 1000;
    driver.MoveTo({100, 100});
    driver.Press();
    driver.MoveTo({300, 100});
    driver.Release();
    // The release goes to the object that was pressed, although the pointer is over B by then. B
    // got no press, so it gets no Up, and with the press and release on different objects there is
    // no Click.
    EXPECT_THAT(log, ElementsAre("A:Enter", "A:Down", "A:Exit", "B:Enter", "A:Up"));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestParentWithAHandler) {
    Object* parent = Box("Parent", {200, 200}, {200, 200});
    Object* child = Box("Child", {100, 100}, {40, 40}, parent);
    Object* grandChild = Box("GrandChild", {20, 20}, {10, 10}, child);
    // Only the outermost box handles events. The press and the release both climb from the
    // innermost box to it, so they meet on the same object and count as a click.
    Record(parent);
    (void)grandChild;
    driver.Click(*grandChild);
    EXPECT_THAT(log, ElementsAre("Parent:Enter", "Parent:Down", "Parent:Up", "Parent:Click"));
}

TEST_F(EventSystemTest, EnterAndExitGoOnlyToObjectsNotShared) {
    Object* parent = Box("Parent", {200, 200}, {200, 200});
    Object* left = Box("Left", {50, 100}, {40, 40}, parent);
    Object* right = Box("Right", {150, 100}, {40, 40}, parent);
    Record(parent);
    Record(left);
    Record(right);
    // Entering a child enters its parent too, innermost first. Moving on to the sibling leaves the
    // parent alone, because it is an ancestor of both.
    driver.MoveTo(PointerDriver::CenterOf(*left));
    driver.MoveTo(PointerDriver::CenterOf(*right));
    // The children span y = 180 to 220, so y = 280 is bare parent: Right is left, and Parent,
    // still hovered, gets no second Enter.
    driver.MoveTo(PointerDriver::CenterOf(*parent) + Vector2{0, 80});
    driver.MoveTo({1000, 600});
    EXPECT_THAT(log, ElementsAre("Left:Enter", "Parent:Enter", "Left:Exit", "Right:Enter",
                                 "Right:Exit", "Parent:Exit"));
}

TEST_F(EventSystemTest, DoubleClickCountsTwoWithinTheInterval) {
    Object* a = Box("A", {100, 100}, {50, 50});
    Recorder* r = Record(a);
    driver.Click(*a);
    EXPECT_EQ(r->lastClickCount, 1);
    // The pointer stays where it is and no time is added, so this press joins the click before it.
    driver.Press();
    driver.Release();
    EXPECT_EQ(r->lastClickCount, 2);
    // A second is longer than the double-click interval, so the next click starts again at 1 and
    // does not count as a third.
    rt.StepSeconds(1);
    driver.Press();
    driver.Release();
    EXPECT_EQ(r->lastClickCount, 1);
}

// Row: how far the pointer moves while held, and whether that is a drag.
struct DragCase {
    float distance;
    bool drags;
};

// Runs the scene once for each distance, with the event system's own drag threshold left as it is.
class DragThresholdTest : public UiScene, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragThresholdTest, DragStartsAtTheThresholdAndCancelsNothingBelowIt) {
    Object* a = Box("A", {300, 300}, {400, 400});
    Recorder* r = Record(a);
    // The box spans x = 100 to 500, so even the longest move, to 360, ends on it. That is why a
    // click can follow in each case.
    driver.Drag({300, 300}, {300 + GetParam().distance, 300}, 4);
    bool began = std::find(log.begin(), log.end(), "A:BeginDrag") != log.end();
    EXPECT_EQ(began, GetParam().drags);
    if (GetParam().drags) {
        // EndDrag comes last, after the Up and the Click of the same release.
        EXPECT_EQ(log.back(), "A:EndDrag");
        // The drag handler gets every movement after the drag began.
        EXPECT_GT(r->dragTotal.x, 0);
    }
    // The pressed object takes the drag itself, so the release still clicks.
    EXPECT_NE(std::find(log.begin(), log.end(), "A:Click"), log.end());
}

// 9 and 10 stand on either side of the threshold and show that it is inclusive: moving exactly
// that far already drags.
INSTANTIATE_TEST_SUITE_P(Distances, DragThresholdTest,
                         ::testing::Values(DragCase{0, false}, DragCase{9, false},
                                           DragCase{10, true}, DragCase{60, true}),
                         [](const ::testing::TestParamInfo<DragCase>& info) {
                             // Builds names such as "Moved9Clicks". The cast drops the decimals,
                             // since a dot is not allowed in a gtest name, so two rows must differ
                             // in their whole part or in the outcome.
                             return "Moved" + std::to_string(static_cast<int>(info.param.distance)) +
                                    (info.param.drags ? "Drags" : "Clicks");
                         });

TEST_F(EventSystemTest, DragTakenByAParentCancelsTheChildsClick) {
    Object* view = Box("View", {300, 300}, {400, 400});
    Object* button = Box("Button", {200, 200}, {100, 100}, view);
    // The press goes to the button, the drag to the view.
    class PressOnly : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
      public:
        // Takes a pointer to the fixture's log, so these entries join the same list; the component
        // does not own it.
        explicit PressOnly(std::vector<std::string>* log) : log_(log) {}
        void OnPointerDown(PointerEventData&) override { log_->push_back("Button:Down"); }
        void OnPointerUp(PointerEventData&) override { log_->push_back("Button:Up"); }
        void OnPointerClick(PointerEventData&) override { log_->push_back("Button:Click"); }
        std::vector<std::string>* log_;
    };
    // Handles only the drag itself, not its beginning or end, which is enough for the view to
    // receive it.
    class DragOnly : public Component, public IDragHandler {
      public:
        void OnDrag(PointerEventData&) override { ++drags; }
        int drags = 0;
    };
    button->AddComponent<PressOnly>(&log);
    auto* drag = view->AddComponent<DragOnly>();
    // The button spans y = 250 to 350, so the press lands on it. It has no drag handler, so the
    // drag climbs to the view.
    driver.Drag({300, 300}, {300, 360}, 3);
    EXPECT_GT(drag->drags, 0);
    EXPECT_EQ(std::find(log.begin(), log.end(), "Button:Click"), log.end());
    // The pressed object still gets its release, so it can leave its pressed state even when no
    // click follows.
    EXPECT_NE(std::find(log.begin(), log.end(), "Button:Up"), log.end());
}

TEST_F(EventSystemTest, ScrollGoesToTheNearestScrollHandler) {
    Object* a = Box("A", {100, 100}, {50, 50});
    Object* inner = Box("Inner", {25, 25}, {10, 10}, a);
    Recorder* r = Record(a);
    // Inner lies at (100, 100), the middle of A, and has no scroll handler, so the scroll climbs
    // to A with its full amount.
    driver.MoveTo(PointerDriver::CenterOf(*inner));
    driver.Scroll({0, 3});
    EXPECT_EQ(r->scrollTotal, (Vector2{0, 3}));
}

// The second box always overlaps the first; each row changes one thing about
// the upper one and says who should get the click.
struct BlockCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; what a row
    // changes has to come in through these three parameters.
    void (*setup)(Object* lower, Object* upper, Object* canvas2);
    const char* expected;
};

class TopmostTest : public UiScene, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(TopmostTest, TheTopmostBlockingElementWins) {
    SCOPED_TRACE(GetParam().name);
    Object* lower = Box("Lower", {200, 200}, {100, 100});
    Object* upper = Box("Upper", {200, 200}, {100, 100});
    // This canvas sorts below the main one. It takes part only in the rows that move a box into
    // it.
    Object* canvas2 = OtherCanvas("Canvas2", -1);
    // Both recorders are added before the setup, so a row can disable, move or cover a box that is
    // already complete.
    Record(lower);
    Record(upper);
    GetParam().setup(lower, upper, canvas2);
    driver.ClickAt({200, 200});
    std::string clicked;
    // Cuts the six characters of ":Click" to leave the object's name. Without a click the name
    // stays empty and matches no row.
    for (auto& e : log)
        if (e.ends_with(":Click")) clicked = e.substr(0, e.size() - 6);
    EXPECT_EQ(clicked, GetParam().expected);
}

// Failure messages name the case.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, TopmostTest,
    ::testing::Values(
        BlockCase{"later sibling is on top", [](Object*, Object*, Object*) {}, "Upper"},
        BlockCase{
            "not a raycast target",
            [](Object*, Object* u, Object*) { u->GetComponent<Image>()->raycastTarget = false; },
            "Lower"},
        BlockCase{"inactive", [](Object*, Object* u, Object*) { u->SetActive(false); }, "Lower"},
        BlockCase{"graphic disabled",
                  [](Object*, Object* u, Object*) { u->GetComponent<Image>()->SetEnabled(false); },
                  "Lower"},
        BlockCase{"group lets the pointer through",
                  [](Object*, Object* u, Object*) {
                      // Lets the ray through everything in the group, so the click reaches the box
                      // underneath.
                      u->AddComponent<CanvasGroup>()->blocksRaycasts = false;
                  },
                  "Lower"},
        BlockCase{"non-interactable group still blocks",
                  [](Object*, Object* u, Object*) {
                      // The opposite of the row before: being non-interactable does not open a way
                      // through. The recorder is no control that the group could switch off, so
                      // Upper still logs the click.
                      u->AddComponent<CanvasGroup>()->interactable = false;
                  },
                  "Upper"},
        BlockCase{"sibling order changed",
                  [](Object* l, Object*, Object*) { l->SetAsLastSibling(); }, "Lower"},
        BlockCase{"canvas with a higher sorting order",
                  [](Object* l, Object*, Object* c2) {
                      // Order 5 lifts the second canvas above the main one. Passing true to
                      // SetParent keeps the box in place on the screen, so it is still under the
                      // click.
                      c2->GetComponent<Canvas>()->SetSortingOrder(5);
                      l->SetParent(c2, true);
                  },
                  "Lower"},
        BlockCase{"canvas with a lower sorting order",
                  [](Object*, Object* u, Object* c2) { u->SetParent(c2, true); }, "Lower"},
        BlockCase{"nested canvas overriding the order",
                  [](Object* l, Object*, Object*) {
                      // The order counts here because the override is on. The next row sets the
                      // same order without it, and there the sibling order decides again.
                      auto* c = l->AddComponent<Canvas>();
                      c->overrideSorting = true;
                      c->SetSortingOrder(1);
                  },
                  "Lower"},
        BlockCase{
            "nested canvas without override keeps the root's order",
            [](Object* l, Object*, Object*) { l->AddComponent<Canvas>()->SetSortingOrder(1); },
            "Upper"},
        BlockCase{"clipped by a mask",
                  [](Object*, Object* u, Object*) {
                      // Upper shrinks to 10 x 10 around (400, 400), away from the click at (200,
                      // 200), while its large child is moved back over that point. The child would
                      // take the click if the mask did not limit it to the small box.
                      auto* rt = GetRectTransform(u);
                      rt->SetSizeDelta({10, 10});
                      rt->SetAnchoredPosition({400, 400});
                      Object* inside = CreateUIObject("Inside", u);
                      GetRectTransform(inside)->SetSizeDelta({1000, 1000});
                      GetRectTransform(inside)->SetAnchoredPosition({-200, -200});
                      inside->AddComponent<Image>();
                      u->AddComponent<Mask>();
                  },
                  "Lower"},
        BlockCase{"clipped by a rect mask",
                  [](Object*, Object* u, Object*) {
                      // Upper now spans 210 to 310 on both axes, so its mask misses the click by
                      // 10, though the 400-wide child reaches over it. With its own image out of
                      // raycasts, the child is all that could be hit.
                      u->GetComponent<Image>()->raycastTarget = false;
                      GetRectTransform(u)->SetAnchoredPosition({260, 260});
                      Object* inside = CreateUIObject("Inside", u);
                      GetRectTransform(inside)->SetSizeDelta({400, 400});
                      inside->AddComponent<Image>();
                      u->AddComponent<RectMask2D>();
                  },
                  "Lower"},
        BlockCase{"not clipped where the mask covers the point",
                  [](Object*, Object* u, Object*) {
                      // The same child and mask as in the row before, but Upper stays at 150 to
                      // 250 and covers the point. The child is hit, and as it has no handler the
                      // click climbs to Upper.
                      u->GetComponent<Image>()->raycastTarget = false;
                      Object* inside = CreateUIObject("Inside", u);
                      GetRectTransform(inside)->SetSizeDelta({400, 400});
                      inside->AddComponent<Image>();
                      u->AddComponent<RectMask2D>();
                  },
                  "Upper"}),
    [](const auto& info) {
        // gtest takes only letters, digits and underscores in a name, so "not a raycast target"
        // becomes "not_a_raycast_target". The readable form is kept for the trace and for PrintTo.
        std::string n = info.param.name;
        // The cast matters because isalnum is undefined for a negative char.
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(EventSystemTest, RaycastOfOneCanvasSeesOnlyThatCanvas) {
    Box("A", {200, 200}, {100, 100});
    Object* c2 = OtherCanvas("Canvas2", 3);
    Object* b = Box("B", {200, 200}, {100, 100}, c2);
    auto all = RaycastAll(rt, {200, 200});
    ASSERT_EQ(all.size(), 2u);
    // The hits come topmost first, and order 3 puts the second canvas in front.
    EXPECT_EQ(all[0].object, b);
    // Given a canvas, the raycast looks at that one alone, so A is found although B covers it.
    auto mine = RaycastAll(rt, {200, 200}, canvas);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].object->name(), "A");
}

TEST_F(EventSystemTest, AHandlerThatThrowsIsLoggedAndTheFrameGoesOn) {
    class Thrower : public Component, public IPointerClickHandler {
      public:
        // Throws out of the handler to show that the event system catches and logs it.
        void OnPointerClick(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    Object* a = Box("A", {100, 100}, {50, 50});
    a->AddComponent<Thrower>();
    // The recorder comes after the thrower on the same object and must still get its click, so one
    // failing handler does not stop the next.
    Record(a);
    ScopedLogCapture capture;
    driver.Click(*a);
    EXPECT_TRUE(capture.Contains("boom"));
    EXPECT_NE(std::find(log.begin(), log.end(), "A:Click"), log.end());
}

TEST_F(EventSystemTest, PressingOutsideTheSelectedObjectClearsTheFocus) {
    class Focus : public Component,
                  public ISelectHandler,
                  public IDeselectHandler,
                  public IPointerDownHandler {
      public:
        void OnSelect() override { ++selects; }
        void OnDeselect() override { ++deselects; }
        void OnPointerDown(PointerEventData&) override {
            // Takes the focus on the press, which is also the moment at which a press elsewhere
            // clears it.
            EventSystem::Of(runtime()).SetSelected(gameObject());
        }
        int selects = 0, deselects = 0;
    };
    Object* a = Box("A", {100, 100}, {50, 50});
    auto* f = a->AddComponent<Focus>();
    driver.Click(*a);
    EXPECT_EQ(driver.eventSystem().selected(), a);
    // No box is at this point. A press on nothing has to clear the selection, and the counters
    // show that each callback ran once.
    driver.ClickAt({700, 700});
    EXPECT_EQ(driver.eventSystem().selected(), nullptr);
    EXPECT_EQ(f->selects, 1);
    EXPECT_EQ(f->deselects, 1);
}

TEST_F(EventSystemTest, DestroyingTheHoveredObjectInAHandlerIsSafe) {
    class Killer : public Component, public IPointerDownHandler {
      public:
        // The object is deleted during the call and takes this component with it, so nothing may
        // use a member after this line. The event system, still in the middle of the press, must
        // not hold on to the old pointer.
        void OnPointerDown(PointerEventData&) override { runtime().DestroyImmediate(gameObject()); }
    };
    Object* a = Box("A", {100, 100}, {50, 50});
    a->AddComponent<Killer>();
    // The release of this click comes after the object is gone, and the move that follows would
    // send an Exit to the hovered object.
    driver.ClickAt({100, 100});
    driver.MoveTo({500, 500});
    EXPECT_FALSE(driver.eventSystem().IsPointerOverUI());
}

}  // namespace
}  // namespace engine::ui::test
