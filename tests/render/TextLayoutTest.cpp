// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::render;

namespace {

// Lays out text with the real default font and checks line counts, glyph positions and measured
// sizes. Lay turns a string into white runs and hands them to LayoutText with a fixed height of
// 100, while width, anchor and wrapping vary. Glyph y grows upward from the bottom of that box.
// The last test measures through a ui::Text instead, before, during and after the life of a
// RenderSystem. Without the font file SetUp skips each test.
class RenderTextLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        font_ = Font::Load(kDefaultFontFile, &error);
        if (!font_)
            GTEST_SKIP() << "FONT MISSING, text tests not run: " << error
                         << " (install fonts-wqy-microhei)";
    }
    TextLayoutResult Lay(const char* text, float width,
                         ui::TextAnchor a = ui::TextAnchor::UpperLeft, bool wrap = true) {
        // LayoutText receives the address of these runs, so they are kept in the fixture and
        // outlive the call. The next Lay replaces them.
        runs_ = ParseRichText(text, Color::White(), true);
        return LayoutText(*font_, {&runs_, 20, width, 100, wrap, a, 1});
    }
    std::unique_ptr<Font> font_;
    std::vector<TextRun> runs_;
};

}  // namespace

TEST_F(RenderTextLayout, LatinWrapsAtSpacesAndChineseAnywhere) {
    struct Case {
        const char* name;
        const char* text;
        float width;
        int lines;
    };
    // A width of 0 means no limit. The eight Chinese characters fit two to a line in 45 units,
    // which makes four lines.
    const Case cases[] = {
        {"one line fits", "Hello world", 1000, 1},
        {"wraps at the space", "Hello world", 70, 2},
        {"no wrap without width", "Hello world again", 0, 1},
        {"newline starts a paragraph", "a\nb\nc", 1000, 3},
        {"Chinese wraps without spaces", "你好世界你好世界", 45, 4},
        {"a long word is split", "Supercalifragilistic", 60, 0},  // 0: more than one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayoutResult r = Lay(c.text, c.width);
        if (c.lines > 0) {
            EXPECT_EQ(r.lineCount, c.lines);
        } else {
            EXPECT_GT(r.lineCount, 1);
        }
        // With no width limit there is nothing to compare the size with, and a bound of 0 would
        // fail for visible text.
        if (c.width > 0) {
            EXPECT_LE(r.size.x, c.width + 0.01f);
        }
        for (const PlacedGlyph& g : r.glyphs) EXPECT_GT(g.x1, g.x0);
    }
}

TEST_F(RenderTextLayout, AlignmentPlacesTheLineInTheRectangle) {
    TextLayoutResult left = Lay("Hi", 200, ui::TextAnchor::UpperLeft);
    TextLayoutResult right = Lay("Hi", 200, ui::TextAnchor::LowerRight);
    TextLayoutResult centre = Lay("Hi", 200, ui::TextAnchor::MiddleCenter);
    // front() and back() need at least one glyph. The three layouts share the same text.
    ASSERT_FALSE(left.glyphs.empty());
    EXPECT_LT(left.glyphs.front().x0, 5);
    EXPECT_GT(left.glyphs.front().y1, 80);  // near the top of the 100-unit box
    EXPECT_GT(right.glyphs.back().x1, 190);
    EXPECT_LT(right.glyphs.back().y0, 20);  // near the bottom
    // The middle is taken between the outer glyph edges. These need not be evenly inset from the
    // line's ends, so a few units of tolerance are left around 100.
    float mid = (centre.glyphs.front().x0 + centre.glyphs.back().x1) / 2;
    EXPECT_NEAR(mid, 100, 4);
}

TEST_F(RenderTextLayout, ZeroWidthSpaceOfEscapedTextTakesNoRoom) {
    TextLayoutResult plain = Lay("<x", 0, ui::TextAnchor::UpperLeft, false);
    TextLayoutResult escaped =
        Lay(ui::EscapeRichText("<x").c_str(), 0, ui::TextAnchor::UpperLeft, false);
    EXPECT_NEAR(plain.size.x, escaped.size.x, 1e-3);
    // The equal count shows that the inserted character places no glyph at all, not just one of
    // zero width.
    EXPECT_EQ(plain.glyphs.size(), escaped.glyphs.size());
}

TEST_F(RenderTextLayout, RenderSystemInstallsRealMeasurementWhileItLives) {
    Runtime rt;
    Object* o = ui::CreateUIObject("Label", nullptr);
    auto* text = o->AddComponent<ui::Text>();
    text->fontSize = 20;
    text->SetText("iiii");
    // Taken before a RenderSystem exists, so this is the built-in estimate that must come back at
    // the end.
    Vector2 estimate = text->PreferredSize();
    Vector2 measured;
    {
        RenderSystem rs(nullptr);
        measured = text->PreferredSize();
        // "iiii" is far narrower than four half-em estimates, and
        // "WWWW" is wider than "iiii" with real metrics.
        EXPECT_LT(measured.x, estimate.x);
        text->SetText("WWWW");
        EXPECT_GT(text->PreferredSize().x, measured.x);
        // Restores the first string, so that the comparison after the block differs only in the
        // way of measuring.
        text->SetText("iiii");
    }
    EXPECT_EQ(text->PreferredSize(), estimate);
}
