// SPDX-License-Identifier: MIT
#include "src/ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerDriver.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/CursorManager.h"
#include "src/ui/CursorSetter.h"
#include "src/ui/WindowCaptionAdapter.h"
#include "src/ui/WindowDebugger.h"
#include "src/ui/WindowFrameBuilder.h"
#include "src/ui/pages/PageAnimationManager.h"

namespace Velmara3D::UI {
namespace {

using engine::Object;
using engine::Vector2;
using engine::ui::Rect;

// A 1280 x 720 screen with an 800 x 600 panel in its middle (x 240..1040, y 60..660) and a
// 300 x 200 window in the middle of the panel (x 490..790, y 260..460).
class WindowTest : public ::testing::Test {
protected:
    // Every test starts from this arrangement. The two frames let the window settle before a test
    // measures it or presses a handle.
    WindowTest() {
        Object* canvas = engine::ui::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::ui::Canvas>();
        panel = engine::ui::CreateUIObject("Panel", canvas);
        engine::ui::GetRectTransform(panel)->SetSizeDelta({800, 600});
        window = MakeWindow("Window");
        rt.StepFrames(2);
    }

    Window* MakeWindow(std::string name) {
        Object* o = engine::ui::CreateUIObject(std::move(name), panel);
        // The object stays inactive while the frame is assembled, so the window becomes active
        // only when its parts are in place.
        o->SetActive(false);
        // The limits matter to the resize cases: width stays within 200 to 600 and height within
        // 100 to 400.
        WindowFrameParts parts = BuildWindowFrame(*o, {.size = {300, 200}, .minSize = {200, 100}, .maxSize = {600, 400}});
        o->SetActive(true);
        return parts.window;
    }

    // Corners 0 and 2 are opposite, lower-left and upper-right, so their difference is the size.
    // World y grows upward, which makes y of the result the bottom edge.
    static Rect WorldRect(const Object* o) {
        auto c = engine::ui::GetRectTransform(const_cast<Object*>(o))->GetWorldCorners();
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    Rect WindowRect() const { return WorldRect(window->gameObject()); }
    Vector2 CenterOf(const char* path) const {
        return engine::ui::PointerDriver::CenterOf(*window->object().Find(path));
    }
    // Presses on the centre of the named child and moves by delta in world units. The path must
    // exist, because CenterOf dereferences what Find returns. The frame afterwards lets the window
    // finish its per-frame work before the caller measures it.
    void DragFrom(const char* path, Vector2 delta) {
        Vector2 from = CenterOf(path);
        pointer.Drag(from, from + delta, 5);
        rt.StepFrames(1);
    }

    // Must be declared before the pointer driver, which is built from it, and so also outlives it.
    engine::Runtime rt;
    engine::ui::PointerDriver pointer{rt};
    Object* panel = nullptr;
    Window* window = nullptr;
};

// Compares side by side with float tolerance, so a failure names the value that is off.
void ExpectRect(const Rect& r, const Rect& expected) {
    EXPECT_FLOAT_EQ(r.x, expected.x);
    EXPECT_FLOAT_EQ(r.y, expected.y);
    EXPECT_FLOAT_EQ(r.width, expected.width);
    EXPECT_FLOAT_EQ(r.height, expected.height);
}

TEST_F(WindowTest, StartsWithTheSizeOfItsRectangle) {
    ExpectRect(WindowRect(), {490, 260, 300, 200});
    EXPECT_EQ(window->windowSize, (Vector2{300, 200}));
    EXPECT_EQ(window->canvas.get(), rt.FindObjectOfType<engine::ui::Canvas>());
}

// One drag of one handle. As y grows upward, a negative delta.y pulls the bottom edge outward and
// pushes the top edge inward.
struct ResizeCase {
    const char* handle;
    Vector2 delta;
    Rect expected;  // world rectangle after the drag
};

// The edge opposite the dragged one must stay put, even at a limit. For example, ResizeBottom by
// -50 moves y from 260 to 210 and grows the height to 250, so the top stays at 460.
// ResizeBottomLeft by (-25, 40) changes both axes: x becomes 465 with width 325, and y becomes 300
// with height 160.
TEST_F(WindowTest, EachEdgeAndCornerResizesWithinTheLimits) {
    const ResizeCase cases[] = {
        // The left edge of a 300 wide window with a minimum of 200, dragged 150 to the right,
        // stops at 200 with the right edge where it was.
        {"ResizeLeft", {150, 0}, {590, 260, 200, 200}},
        {"ResizeLeft", {-60, 0}, {430, 260, 360, 200}},
        {"ResizeRight", {1000, 0}, {490, 260, 600, 200}},
        {"ResizeRight", {-40, 0}, {490, 260, 260, 200}},
        {"ResizeTop", {0, -500}, {490, 260, 300, 100}},
        {"ResizeTop", {0, 500}, {490, 260, 300, 400}},
        {"ResizeBottom", {0, -50}, {490, 210, 300, 250}},
        {"ResizeBottomRight", {50, -30}, {490, 230, 350, 230}},
        {"ResizeBottomLeft", {-25, 40}, {465, 300, 325, 160}},
        {"ResizeTopRight", {20, 20}, {490, 260, 320, 220}},
        {"ResizeTopLeft", {-20, 20}, {470, 260, 320, 220}},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(std::string(c.handle) + " by " + std::to_string(c.delta.x) + "," + std::to_string(c.delta.y));
        // With confinement on, the widest case would be moved: 490 + 600 reaches 1090, past the
        // panel's right side at 1040.
        window->constraintInParent = false;
        auto* rect = window->rectTransform();
        // All cases share one window, so position and size are put back first. The size is set
        // through windowSize, which reaches the rectangle in the next frame.
        rect->SetAnchoredPosition({0, 0});
        window->windowSize = {300, 200};
        rt.StepFrames(1);
        DragFrom(c.handle, c.delta);
        ExpectRect(WindowRect(), c.expected);
        // Resizing must write the new size back to windowSize as well; otherwise the field and the
        // rectangle would disagree.
        EXPECT_EQ(window->windowSize, c.expected.size());
    }
}

// The window moves by exactly the pointer's delta: 490 + 100 and 260 - 50. The target lies inside
// the panel, so confinement does not alter the result.
TEST_F(WindowTest, DraggingTheCaptionKeepsTheGrabPointUnderThePointer) {
    DragFrom("CaptionBar/Caption", {100, -50});
    ExpectRect(WindowRect(), {590, 210, 300, 200});
}

TEST_F(WindowTest, NothingMovesWhileMovingAndResizingAreOff) {
    window->canMove = false;
    window->canResize = false;
    DragFrom("CaptionBar/Caption", {100, -50});
    DragFrom("ResizeRight", {100, 0});
    ExpectRect(WindowRect(), {490, 260, 300, 200});
}

// Later siblings are drawn over earlier ones, so index 1 of two is the front. The second window
// starts there because it was created last.
TEST_F(WindowTest, ADraggedWindowComesToTheFront) {
    Window* second = MakeWindow("Second");
    rt.StepFrames(2);
    EXPECT_EQ(window->object().GetSiblingIndex(), 0);
    // Grab the first window where the second one does not cover it: its caption bar is
    // covered, so move the second one away first.
    second->rectTransform()->SetAnchoredPosition({0, -250});
    // Moving it down by 250 puts its top at 210, or at 260 if it is confined to the panel. Either
    // way it no longer covers the first window, whose bottom is at 260.
    rt.StepFrames(1);
    DragFrom("CaptionBar/Caption", {10, 0});
    EXPECT_EQ(window->object().GetSiblingIndex(), 1);
}

// A drag past the panel ends with the window flush against the side it crossed, its size
// unchanged. Moving right by 400 would give x 890, but the largest x that fits is 1040 - 300 =
// 740. Both axes are limited independently, as the corner case shows.
TEST_F(WindowTest, AConfinedWindowSnapsBackInsideItsParent) {
    struct Case {
        Vector2 delta;
        Rect expected;
    };
    const Case cases[] = {
        {{400, 0}, {740, 260, 300, 200}},    // right side on the panel's right side
        {{-500, 0}, {240, 260, 300, 200}},   // left side on the left side
        {{0, 300}, {490, 460, 300, 200}},    // top side on the top side
        {{-600, -400}, {240, 60, 300, 200}}, // lower-left corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.delta.x) + "," + std::to_string(c.delta.y));
        window->rectTransform()->SetAnchoredPosition({0, 0});
        rt.StepFrames(1);
        DragFrom("CaptionBar/Caption", c.delta);
        ExpectRect(WindowRect(), c.expected);
    }
}

// The same 400 drag as in the confined case now keeps its full distance: the window spans 890 to
// 1190, beyond the panel's right side at 1040.
TEST_F(WindowTest, AWindowNotConfinedMayLeaveItsParent) {
    window->constraintInParent = false;
    DragFrom("CaptionBar/Caption", {400, 0});
    ExpectRect(WindowRect(), {890, 260, 300, 200});
}

// With ignoreSize the rectangle is the source of the size and windowSize is not applied to it. The
// 500 x 120 rectangle stays centred on (640, 360), giving x 390 and y 300, while windowSize still
// reads 300 x 200.
TEST_F(WindowTest, WithIgnoreSizeTheLayoutKeepsTheSizeAndWindowSizeStillFollowsResizing) {
    window->ignoreSize = true;
    window->constraintInParent = false;
    window->rectTransform()->SetSizeDelta({500, 120});
    rt.StepFrames(2);
    ExpectRect(WindowRect(), {390, 300, 500, 120});
    EXPECT_EQ(window->windowSize, (Vector2{300, 200}));
    DragFrom("ResizeRight", {50, 0});
    // The drag starts from the real rectangle, not from the stale field: 500 + 50 gives 550, where
    // the field would have given 350.
    EXPECT_EQ(window->windowSize, (Vector2{550, 120}));
}

TEST_F(WindowTest, ResizeDragLocksTheCursorAndHandlesFollowCanResize) {
    auto* setter = window->object().Find("ResizeRight")->GetComponent<CursorSetter>();
    EXPECT_TRUE(setter->isEnabled);
    Vector2 from = CenterOf("ResizeRight");
    // The pointer is driven by hand instead of through DragFrom, because the lock has to be
    // observed while the button is still down.
    pointer.MoveTo(from);
    pointer.Press();
    pointer.MoveTo(from + Vector2{30, 0});
    EXPECT_TRUE(CursorManager::LockCursorImage);
    pointer.Release();
    // The lock is static and shared by all windows, so a drag that ended without clearing it would
    // affect other cursors too.
    EXPECT_FALSE(CursorManager::LockCursorImage);
    window->canResize = false;
    rt.StepFrames(1);
    EXPECT_FALSE(setter->isEnabled);
}

TEST_F(WindowTest, CaptionFitsBetweenTheBarParts) {
    window->windowSize = {400, 200};
    engine::ui::GetRectTransform(window->object().Find("CaptionBar/Left"))->SetSizeDelta({60, 0});
    engine::ui::GetRectTransform(window->object().Find("CaptionBar/Right"))->SetSizeDelta({100, 0});
    auto* caption = window->object().Find("CaptionBar/Caption");
    auto* adapter = caption->GetComponent<WindowCaptionAdapter>();
    auto* rect = engine::ui::GetRectTransform(caption);

    rt.StepFrames(2);
    // The free width is 400 - 60 - 100 = 240. It runs from 60 to 300 along the bar, so its middle
    // is 180, which is 20 left of the bar's middle at 200.
    EXPECT_FLOAT_EQ(rect->rect().width, 240);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{-20, 0}));

    adapter->forceMiddle = true;
    rt.StepFrames(1);
    // To stay centred, the caption must leave the wider part's 100 free on both sides: 400 - 2 *
    // 100 = 200, with no offset.
    EXPECT_FLOAT_EQ(rect->rect().width, 200);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{0, 0}));
}

TEST_F(WindowTest, ClosingRaisesTheEventBeforeThePageCloses) {
    auto* page = window->GetComponent<Basic::PageAnimationManager>();
    window->OpenWindow();
    rt.StepSeconds(0.5);
    ASSERT_EQ(page->pageState, Basic::PageState::Open);
    std::vector<Basic::PageState> seen;
    // The handler records the page state at the moment of the event, which is what reveals the
    // order of event and closing.
    auto sub = window->onWindowClosing.Subscribe([&] { seen.push_back(page->pageState); });
    window->CloseWindow();
    // No frame passes between CloseWindow and this check, so the event is raised inside the call.
    // Comparing the whole list also shows that it is raised once.
    EXPECT_EQ(seen, std::vector<Basic::PageState>{Basic::PageState::Open});
    EXPECT_EQ(page->pageState, Basic::PageState::Closing);
    rt.StepSeconds(0.5);
    EXPECT_EQ(page->pageState, Basic::PageState::Closed);
    EXPECT_EQ(window->windowSize, (Vector2{300, 200}));  // opening and closing change no field
}

TEST_F(WindowTest, TheIconShowsOnlyWhenSet) {
    auto* icon = window->iconImage.get();
    EXPECT_FALSE(icon->object().activeSelf());
    window->icon = "icon-warning";
    // The icon field is picked up in the next frame, which sets the sprite and activates the image
    // object.
    rt.StepFrames(1);
    EXPECT_TRUE(icon->object().activeSelf());
    EXPECT_EQ(icon->sprite, "icon-warning");
}

TEST_F(WindowTest, DebugReadoutListsTheRectangleInItsSections) {
    Object* readout = engine::ui::CreateUIObject("Readout", panel);
    auto* text = readout->AddComponent<engine::ui::Text>();
    // The debugger writes into the Text on its own object, so the readout needs both components.
    readout->AddComponent<WindowDebugger>()->observed = window->gameObject();
    rt.StepFrames(2);
    const std::string& shown = text->text();
    // rfind with position 0 matches only at the start, so the text must begin with this section.
    // The rectangle is relative to the window's centred pivot: half of 300 x 200 gives x -150 and
    // y -100.
    EXPECT_EQ(shown.rfind("Window Information:\nRect————————————\nx:-150,  y:-100,  w:300,  h:200", 0), 0u) << shown;
    for (const char* part : {"\nSizeDelta————————————\nx:300,  y:200", "\nAnchoredPosition————————————\nx:0,  y:0",
                             "\nOffset————————————\noffsetMax x:150,  y:100", "offsetMin x:-150,  y:-100"})
        EXPECT_NE(shown.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace Velmara3D::UI
