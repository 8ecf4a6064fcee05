// SPDX-License-Identifier: MIT
// A single-line field keeps its text on one line inside the field; a
// multi-line field wraps.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Builds a 200 x 40 field with a text and a placeholder inside it, runs one frame, and leaves each
// test to change the text and step again. The three helpers measure in the units of the rect or of
// the world corners.
struct FieldScene : ::testing::Test {
    Runtime rt;
    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;

    void SetUp() override {
        // The screen size is static and outlives a test, so it is set here and not assumed.
        Screen::width = 1280;
        Screen::height = 720;
        Object* canvas = CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<Canvas>();
        Object* o = CreateUIObject("Field", canvas);
        Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 40});
        o->AddComponent<Image>();
        Object* t = CreateUIObject("Text", o);
        // Insets of 10 on the left and right leave 200 - 20 = 180 units for the text.
        GetRectTransform(t)->Stretch({10, 0}, {10, 0});
        text = t->AddComponent<Text>();
        text->fontSize = 20;  // about 10 units a character
        text->alignment = TextAnchor::MiddleLeft;
        Object* p = CreateUIObject("Placeholder", o);
        GetRectTransform(p)->Stretch({10, 0}, {10, 0});
        placeholder = p->AddComponent<Text>();
        placeholder->fontSize = 20;
        placeholder->alignment = TextAnchor::MiddleLeft;
        // At about 10 units a character this is some 400 units, far wider than the area, so a
        // placeholder with wrapping on would take several lines.
        placeholder->SetText(std::string(40, 'p'));
        // The labels must exist first, since the field is given pointers to both before its first
        // frame.
        field = o->AddComponent<InputField>();
        field->textComponent = text;
        field->placeholder = placeholder;
        rt.Step(1.0 / 60);
    }
    float TextWidth() const { return GetRectTransform(text->gameObject())->rect().width; }
    float CaretRight() const {
        auto c = GetRectTransform(field->caretObject())->GetWorldCorners();
        // Corner 2 is the one with the largest x and y, so its x is the right edge.
        return c[2].x;
    }
    float FieldRight() const { return GetRectTransform(field->gameObject())->GetWorldCorners()[2].x; }
};

TEST_F(FieldScene, ALongTextStaysOnOneLineClippedToTheFieldWithItsEndInView) {
    field->SetText(std::string(60, 'x'));  // about 600 units in a 180-unit text area
    field->ActivateInputField();
    rt.Step(1.0 / 60);
    EXPECT_FALSE(text->wrap);
    EXPECT_FALSE(placeholder->wrap);
    // A width of 0 means no limit, so its height is that of a single line; the same height at the
    // real width shows that nothing wrapped.
    EXPECT_NEAR(text->PreferredSize(TextWidth()).y, text->PreferredSize(0).y, 1e-3) << "one line";
    EXPECT_NE(field->GetComponent<RectMask2D>(), nullptr) << "what does not fit is clipped";
    // SetUp asked for MiddleLeft, so the field itself has switched the alignment because the text
    // overflows.
    EXPECT_EQ(text->alignment, TextAnchor::MiddleRight) << "the end, where typing goes on, is shown";
    EXPECT_LE(CaretRight(), FieldRight()) << "the caret stays inside the field";

    // Five characters take about 50 of the 180 units. The field has to bring back the alignment it
    // replaced, so it must not lose the original value.
    field->SetText("short");
    rt.Step(1.0 / 60);
    EXPECT_EQ(text->alignment, TextAnchor::MiddleLeft) << "a text that fits keeps its own alignment";
    // The caret should stand about 10 + 50 = 60 units from the left edge, some 140 short of the
    // right one.
    EXPECT_LT(CaretRight(), FieldRight() - 100);
}

TEST_F(FieldScene, AMultiLineFieldStillWraps) {
    // The field has already run one frame as a single-line field, so this also shows that wrapping
    // comes back when the type changes later.
    field->lineType = LineType::MultiLineNewline;
    field->SetText(std::string(60, 'x'));
    rt.Step(1.0 / 60);
    EXPECT_TRUE(text->wrap);
    // About 600 units in a width of 180 need around four lines, and as the text has no spaces the
    // break must fall inside the word.
    EXPECT_GT(text->PreferredSize(TextWidth()).y, text->PreferredSize(0).y);
    EXPECT_EQ(text->alignment, TextAnchor::MiddleLeft);
}

}  // namespace
