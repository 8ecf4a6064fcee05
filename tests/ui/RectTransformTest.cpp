// SPDX-License-Identifier: MIT
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Gives each test a fresh runtime and a root canvas on a 1280 x 720 screen. There is no scaler, so
// the scale changes only when a test sets it.
struct CanvasFixture : ::testing::Test {
    Runtime rt;
    Object* canvasObj = nullptr;
    Canvas* canvas = nullptr;
    void SetUp() override {
        Screen::width = 1280;
        Screen::height = 720;
        canvasObj = CreateUIObject("Canvas", nullptr);
        canvas = canvasObj->AddComponent<Canvas>();
    }
};
}  // namespace

TEST_F(CanvasFixture, WorldCoordinatesAreScreenPixelsWhateverTheScale) {
    canvas->SetScaleFactor(2);
    // The canvas still covers the whole screen, so in its own units it shrinks to 1280 / 2 by 720
    // / 2.
    EXPECT_EQ(GetRectTransform(canvasObj)->rect().size(), (Vector2{640, 360}));
    Object* panel = CreateUIObject("Panel", canvasObj);
    auto* rt_ = GetRectTransform(panel);
    // With both anchors on one point the size delta is the size itself, and with the pivot at (0,
    // 0) the position below is that of the lower-left corner.
    rt_->SetAnchors({0, 0}, {0, 0});  // bottom-left corner of the canvas
    rt_->SetPivot({0, 0});
    rt_->SetSizeDelta({100, 50});
    rt_->SetAnchoredPosition({10, 20});
    auto c = rt_->GetWorldCorners();
    EXPECT_NEAR(c[0].x, 20, 1e-3);   // (10 canvas units) * 2
    EXPECT_NEAR(c[0].y, 40, 1e-3);
    // The upper-right corner is ((10 + 100) * 2, (20 + 50) * 2) = (220, 140).
    EXPECT_NEAR(c[2].x, 220, 1e-3);
    EXPECT_NEAR(c[2].y, 140, 1e-3);
    EXPECT_TRUE(rt_->ContainsWorldPoint({100, 100}));
    // x = 10 lies left of the edge at 20, though y = 100 is within 40 to 140.
    EXPECT_FALSE(rt_->ContainsWorldPoint({10, 100}));
}

TEST_F(CanvasFixture, StretchedChildFollowsItsParentAndOffsetsRoundTrip) {
    Object* panel = CreateUIObject("Panel", canvasObj);
    auto* p = GetRectTransform(panel);
    p->SetSizeDelta({400, 300});
    Object* child = CreateUIObject("Child", panel);
    auto* c = GetRectTransform(child);
    // The first pair insets the left and bottom, the second the right and top: 400 - 10 - 30 = 360
    // and 300 - 20 - 40 = 240.
    c->Stretch({10, 20}, {30, 40});
    EXPECT_EQ(c->rect().size(), (Vector2{360, 240}));
    EXPECT_EQ(c->offsetMin(), (Vector2{10, 20}));
    // The upper offset is measured from the parent's upper-right corner, so an inset comes back
    // negative.
    EXPECT_EQ(c->offsetMax(), (Vector2{-30, -40}));
    // Only the parent is touched; the child's width has to grow by the same 100 when it is next
    // read.
    p->SetSizeDelta({500, 300});
    EXPECT_EQ(c->rect().size(), (Vector2{460, 240}));
}

TEST_F(CanvasFixture, GroupAlphasMultiplyUnlessIgnored) {
    Object* a = CreateUIObject("A", canvasObj);
    a->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Object* b = CreateUIObject("B", a);
    auto* gb = b->AddComponent<CanvasGroup>();
    gb->alpha = 0.5f;
    auto* img = b->AddComponent<Image>();
    // Both groups count: 0.5 * 0.5. Ignoring the parents below leaves just the image's own group.
    EXPECT_FLOAT_EQ(img->EffectiveAlpha(), 0.25f);
    gb->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(img->EffectiveAlpha(), 0.5f);
}

TEST(RichText, StripsKnownTagsEscapesUserTextAndCountsUtf16) {
    // The last "<b" is never closed by ">", so it is not a tag and stays in the text.
    EXPECT_EQ(StripRichText("<color=#ff0000>red</color> <b>x</b> a<b"), "red x a<b");
    std::string evil = "<color=red>x</color>";
    // Without the escape the tags would be stripped and only "x" would remain. The search leaves
    // out the first bracket, so it does not depend on how the escape writes it.
    std::string shown = StripRichText(EscapeRichText(evil));
    EXPECT_NE(shown.find("color=red>x"), std::string::npos) << "escaped tags show as text";
    EXPECT_EQ(Utf16Length("abc"), 3u);
    // The string is six bytes long; the count is of UTF-16 units, one for each of these three-byte
    // sequences.
    EXPECT_EQ(Utf16Length("\xE4\xBD\xA0\xE5\xA5\xBD"), 2u);    // two Chinese characters
    EXPECT_EQ(Utf16Length("\xF0\x9F\x98\x80"), 2u);             // one emoji: a surrogate pair
}
