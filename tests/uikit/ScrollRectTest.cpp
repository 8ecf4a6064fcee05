// SPDX-License-Identifier: MIT
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "tests/uikit/UiTestScene.h"

namespace engine::ui::test {
namespace {

// A 200 x 200 view (screen 100..300) over a 200 x 600 content anchored at its
// top: 400 px of it are hidden, and at the start the top is shown.
class ScrollRectTest : public UiScene {
  protected:
    ScrollRectTest() {
        view = Box("View", {200, 200}, {200, 200});
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        content = CreateUIObject("Content", view);
        auto* c = GetRectTransform(content);
        // The content stretches across the view's width and hangs from its top edge. With the
        // pivot at the top-left, anchoredPosition().y is the number of pixels scrolled, from 0 to
        // 400.
        c->SetAnchors({0, 1}, {1, 1});
        c->SetPivot({0, 1});
        // The 0 adds nothing to the stretched width; the height is a plain 600 because both
        // anchors share one y.
        c->SetSizeDelta({0, 600});
        c->SetAnchoredPosition({0, 0});
        content->AddComponent<Image>();
        scroll->content = content;
        scroll->horizontal = false;
        // Clamping without inertia makes the position depend on the input alone, so the tests can
        // expect exact values.
        scroll->movementType = MovementType::Clamped;
        scroll->inertia = false;
        rt.Step(1.0 / 60);
    }
    Object* view;
    Object* content;
    ScrollRect* scroll;
};

TEST_F(ScrollRectTest, NormalizedPositionReadsAndMovesTheContent) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(0);
    // Position 1 is the top and 0 the bottom, so y = (1 - position) * 400; 0.25 gives 300.
    EXPECT_FLOAT_EQ(GetRectTransform(content)->anchoredPosition().y, 400);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(GetRectTransform(content)->anchoredPosition().y, 300);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentAndClampsAtTheEnds) {
    driver.Drag({200, 150}, {200, 250}, 5);  // content up by 100
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.75f);
    driver.Drag({200, 150}, {200, 290}, 5);
    driver.Drag({200, 110}, {200, 290}, 5);
    // The offset goes from 100 to 240, and the next 180 would make it 420, which is clamped to
    // 400.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    driver.Drag({200, 290}, {200, 100}, 2);
    // Dragging down by 190 leaves an offset of 210, and 1 - 210 / 400 = 0.475.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.475f);
}

TEST_F(ScrollRectTest, WheelScrollsAndTheBarFollows) {
    Object* bar = Box("Bar", {310, 200}, {10, 200});
    auto* sb = bar->AddComponent<Scrollbar>();
    sb->direction = ScrollbarDirection::BottomToTop;
    Object* h = CreateUIObject("Handle", bar);
    GetRectTransform(h)->SetSizeDelta({0, 0});
    sb->handleRect = h;
    scroll->scrollSensitivity = 20;
    scroll->SetVerticalScrollbar(sb);
    // The wheel acts on what lies under the pointer, so the pointer is first put in the middle of
    // the view.
    driver.MoveTo({200, 200});
    driver.Scroll({0, -5});  // toward the user: shows what is below
    // 5 steps * 20 = 100 px of the 400 hidden, so the position drops from 1 to 0.75.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.75f);
    EXPECT_FLOAT_EQ(sb->value(), 0.75f);
    // The handle's share is the visible part of the content, 200 / 600.
    EXPECT_NEAR(sb->size(), 1.0f / 3, 1e-5);
    // The link works both ways: setting the bar scrolls the content.
    sb->SetValue(0.5f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
}

TEST_F(ScrollRectTest, ElasticSpringsBackAfterADragPastTheEnd) {
    scroll->movementType = MovementType::Elastic;
    driver.Drag({200, 250}, {200, 150}, 4);  // pull the top down, past the start
    EXPECT_GT(scroll->verticalNormalizedPosition(), 1);
    rt.StepSeconds(1);
    // The tolerance of 1e-3 is 0.4 px of the 400 px range.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3);
}

}  // namespace
}  // namespace engine::ui::test
