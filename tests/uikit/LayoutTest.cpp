// SPDX-License-Identifier: MIT
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/uikit/UiTestScene.h"

namespace engine::ui::test {
namespace {

// Checks how layout groups, a content size fitter and LayoutRebuilder place children inside one
// panel, comparing the results as screen rectangles. Most tests add a group and children, then
// call LayoutRebuilder::ForceRebuild so that positions can be read at once. The last two let
// rt.Step do the rebuild instead, which shows when a changed layout takes effect. Because y grows
// upward, a child lower in a vertical stack has a smaller y.
class LayoutTest : public UiScene {
  protected:
    // A 300 x 200 panel at the lower-left corner (0..300, 0..200 on screen).
    LayoutTest() { panel = Box("Panel", {150, 100}, {300, 200}, nullptr, false); }

    // The size counts on an axis the group does not control. The horizontal tests pass zeros and
    // let LayoutElement widths decide.
    Object* Child(const char* name, Vector2 size) {
        Object* o = CreateUIObject(name, panel);
        GetRectTransform(o)->SetSizeDelta(size);
        return o;
    }
    // Screen rectangle of an object (from its world corners).
    static Rect ScreenRect(Object* o) {
        // Corners 0 and 2 are opposite, lower-left and upper-right, so their difference gives the
        // width and height.
        auto c = GetRectTransform(o)->GetWorldCorners();
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    Object* panel;
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenFromTheTopWithPaddingAndSpacing) {
    auto* g = panel->AddComponent<VerticalLayoutGroup>();
    // The first two numbers are the horizontal padding and the last two the vertical, so the
    // content starts at x = 10 and 5 below the top.
    g->padding = {10, 10, 5, 5};
    g->spacing = 4;
    // With control and forced expansion both off, the children keep the sizes given to Child and
    // the group only positions them.
    g->childControlWidth = g->childControlHeight = false;
    g->childForceExpandWidth = g->childForceExpandHeight = false;
    Object* a = Child("A", {50, 20});
    Object* b = Child("B", {80, 30});
    LayoutRebuilder::ForceRebuild(*panel);
    EXPECT_EQ(ScreenRect(a), (Rect{10, 200 - 5 - 20, 50, 20}));
    // A's lower edge is at 200 - 5 - 20 = 175; the gap of 4 and B's height of 30 bring B down to
    // 141.
    EXPECT_EQ(ScreenRect(b), (Rect{10, 200 - 5 - 20 - 4 - 30, 80, 30}));
}

// Alignment rows: where a 50 x 20 child lands in the 300 x 200 panel.
TEST_F(LayoutTest, ChildAlignmentPlacesTheBlock) {
    struct Case {
        TextAnchor anchor;
        Vector2 lowerLeft;
    };
    auto* g = panel->AddComponent<VerticalLayoutGroup>();
    g->childControlWidth = g->childControlHeight = false;
    g->childForceExpandWidth = g->childForceExpandHeight = false;
    Object* a = Child("A", {50, 20});
    // The free space is 250 x 180. Centring takes half of it, {125, 90}, and LowerRight puts all
    // of it to the left of and above the child.
    for (Case c : {Case{TextAnchor::UpperLeft, {0, 180}}, Case{TextAnchor::MiddleCenter, {125, 90}},
                   Case{TextAnchor::LowerRight, {250, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        g->childAlignment = c.anchor;
        LayoutRebuilder::ForceRebuild(*panel);
        EXPECT_EQ(ScreenRect(a).min(), c.lowerLeft);
    }
}

TEST_F(LayoutTest, HorizontalGroupSharesSurplusByFlexibleSize) {
    auto* g = panel->AddComponent<HorizontalLayoutGroup>();
    g->spacing = 10;
    // Turned off so that surplus width goes by flexibleW alone: A has none and stays at 40, B
    // takes the rest.
    g->childForceExpandWidth = false;
    Object* a = Child("A", {0, 0});
    Object* b = Child("B", {0, 0});
    auto* ea = a->AddComponent<LayoutElement>();
    ea->preferredW = 40;
    auto* eb = b->AddComponent<LayoutElement>();
    eb->preferredW = 60;
    eb->flexibleW = 1;
    LayoutRebuilder::ForceRebuild(*panel);
    EXPECT_EQ(ScreenRect(a), (Rect{0, 0, 40, 200}));    // height: force-expanded to the panel
    EXPECT_EQ(ScreenRect(b), (Rect{50, 0, 250, 200}));  // 60 + all 190 of surplus
    ea->ignore = true;
    LayoutRebuilder::ForceRebuild(*panel);
    // An ignored element takes up neither width nor spacing, so B starts at 0 and grows from 60 to
    // the full 300.
    EXPECT_EQ(ScreenRect(b), (Rect{0, 0, 300, 200}));
}

TEST_F(LayoutTest, HorizontalGroupShrinksTowardMinSizesWhenSpaceIsShort) {
    auto* g = panel->AddComponent<HorizontalLayoutGroup>();
    g->childForceExpandWidth = false;
    for (const char* n : {"A", "B"}) {
        auto* e = Child(n, {})->AddComponent<LayoutElement>();
        e->minW = 100;
        e->preferredW = 200;
    }
    LayoutRebuilder::ForceRebuild(*panel);
    // 300 of space between a min total of 200 and a preferred total of 400.
    EXPECT_FLOAT_EQ(ScreenRect(panel->GetChild(0)).width, 150);
    // The space lies halfway between the two totals, so each child gets 100 + 0.5 * 100 = 150 and
    // B starts where A ends.
    EXPECT_FLOAT_EQ(ScreenRect(panel->GetChild(1)).x, 150);
}

TEST_F(LayoutTest, ContentSizeFitterWrapsAVerticalGroupAndText) {
    auto* g = panel->AddComponent<VerticalLayoutGroup>();
    g->padding = {2, 2, 3, 3};
    // The group must control the height here; otherwise the label would keep the 10 given to Child
    // instead of its text's preferred height.
    g->childControlHeight = true;
    g->childForceExpandHeight = false;
    auto* fit = panel->AddComponent<ContentSizeFitter>();
    fit->SetVerticalFit(FitMode::PreferredSize);
    Object* label = Child("Label", {100, 10});
    auto* text = label->AddComponent<Text>();
    text->fontSize = 20;
    text->SetText("one\ntwo");
    LayoutRebuilder::ForceRebuild(*panel);
    float lines = text->PreferredSize(0).y;
    EXPECT_FLOAT_EQ(ScreenRect(label).height, lines);
    // The 6 is the vertical padding, 3 above and 3 below.
    EXPECT_FLOAT_EQ(GetRectTransform(panel)->rect().height, lines + 6);
}

TEST_F(LayoutTest, MarkedLayoutIsRebuiltAtTheEndOfTheFrameOnce) {
    auto* g = panel->AddComponent<VerticalLayoutGroup>();
    g->childControlWidth = g->childControlHeight = false;
    g->childForceExpandWidth = g->childForceExpandHeight = false;
    Object* a = Child("A", {50, 20});
    rt.Step(1.0 / 60);
    EXPECT_EQ(ScreenRect(a).y, 180);
    // Writing the field moves nothing by itself; the rebuild has to be asked for.
    g->padding.top = 30;
    // Marking a child reaches the group above it.
    LayoutRebuilder::MarkLayoutForRebuild(*a);
    LayoutRebuilder::MarkLayoutForRebuild(*panel);
    // Both marks resolve to the panel's group, so they share one pending entry and the layout runs
    // once.
    EXPECT_EQ(LayoutRebuilder::Of(rt).pendingCount(), 1u);
    // Marking only queues the work, so the old position holds until the frame is stepped.
    EXPECT_EQ(ScreenRect(a).y, 180);
    rt.Step(1.0 / 60);
    // 200 - 30 of top padding - 20 of height.
    EXPECT_EQ(ScreenRect(a).y, 150);
    EXPECT_EQ(LayoutRebuilder::Of(rt).pendingCount(), 0u);
}

TEST_F(LayoutTest, ActivatingAChildRebuildsTheGroupThatFrame) {
    auto* g = panel->AddComponent<VerticalLayoutGroup>();
    g->childControlWidth = g->childControlHeight = false;
    g->childForceExpandWidth = g->childForceExpandHeight = false;
    Object* a = Child("A", {50, 20});
    Object* b = Child("B", {50, 20});
    a->SetActive(false);
    rt.Step(1.0 / 60);
    // An inactive child takes no room, so B sits at the top: 200 - 20.
    EXPECT_EQ(ScreenRect(b).y, 180);
    a->SetActive(true);
    rt.Step(1.0 / 60);
    // A is first in order and takes the top again, pushing B down by 20. The test never marks the
    // layout itself.
    EXPECT_EQ(ScreenRect(b).y, 160);
}

}  // namespace
}  // namespace engine::ui::test
