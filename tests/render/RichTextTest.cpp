// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/render/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::render;

// Feeds tagged strings to ParseRichText and compares the runs it returns, each a piece of UTF-32
// text with one colour and one bold flag. Text of one style is expected as a single run, so a
// dropped or literal tag must not split it. Another test chains ui::EscapeRichText into the
// parser, and the last one checks DecodeUtf8 by itself.
TEST(RenderRichText, TagsSplitRunsAndUnknownTextStays) {
    const Color base = Color::White(), red = Color::FromBytes(255, 0, 0),
                green = Color::FromBytes(0, 255, 0);
    // An eight-digit colour ends in its alpha: 0000ff80 is full blue with alpha 0x80, which is
    // 128.
    const Color halfBlue = Color::FromBytes(0, 0, 255, 128);
    struct Case {
        const char* name;
        const char* text;
        bool rich;
        std::vector<TextRun> runs;
    };
    // A closing colour tag returns to the enclosing colour, not to the base: in the nested case
    // the last r is red again. Inside noparse the bold tags are plain text, and the same tag works
    // again after it.
    const Case cases[] = {
        {"plain", "abc", true, {{U"abc", base, false}}},
        {"colour",
         "a<color=#ff0000>b</color>c",
         true,
         {{U"a", base, false}, {U"b", red, false}, {U"c", base, false}}},
        {"nested colours",
         "<color=#ff0000>r<color=#00ff00>g</color>r</color>",
         true,
         {{U"r", red, false}, {U"g", green, false}, {U"r", red, false}}},
        {"alpha in the tag", "<color=#0000ff80>x</color>", true, {{U"x", halfBlue, false}}},
        {"bold", "a<b>b</b>", true, {{U"a", base, false}, {U"b", base, true}}},
        {"stray closers ignored", "</color></b>x", true, {{U"x", base, false}}},
        {"bad colour stays text", "<color=#zz0000>x", true, {{U"<color=#zz0000>x", base, false}}},
        {"unknown tag stays text", "1 <2> 3", true, {{U"1 <2> 3", base, false}}},
        {"rich text off", "<b>x</b>", false, {{U"<b>x</b>", base, false}}},
        {"Chinese", "<color=#ff0000>你好</color>", true, {{U"你好", red, false}}},
        {"named colour", "<color=red>x</color>", true, {{U"x", red, false}}},
        {"quoted colour", "<color=\"#00ff00\">x</color>", true, {{U"x", green, false}}},
        {"unknown colour name stays text",
         "<color=rose>x",
         true,
         {{U"<color=rose>x", base, false}}},
        {"italics and sizes are dropped",
         "<i>a</i><size=30>b</size>",
         true,
         {{U"ab", base, false}}},
        {"bad size stays text", "<size=big>b", true, {{U"<size=big>b", base, false}}},
        {"noparse shows tags",
         "<noparse><b>x</b></noparse><b>y</b>",
         true,
         {{U"<b>x</b>", base, false}, {U"y", base, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole vectors are compared, so an extra empty run or a needless split fails as well as a
        // wrong colour.
        EXPECT_EQ(ParseRichText(c.text, base, c.rich), c.runs);
    }
}

TEST(RenderRichText, EscapedUserTextCannotOpenATag) {
    std::string user = ui::EscapeRichText("<color=#ff0000>boo</color>");
    auto runs = ParseRichText(user, Color::White(), true);
    // One run in the base colour shows that the tag took no effect. The check also guards the
    // access to runs[0].
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].color, Color::White());
}

TEST(RenderRichText, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string cps;
    };
    // Bytes that form no valid sequence are replaced one by one, not as a group: E4 BD lacks its
    // third byte and gives two replacement characters, and the encoded surrogate ED A0 80 gives
    // three.
    const Case cases[] = {
        {"ascii and two-byte", "a\xC3\xA9", U"a\u00E9"},
        {"four-byte", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"lone continuation", "\x80x", U"\uFFFDx"},
        {"truncated at the end", "x\xE4\xBD", U"x\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeUtf8(c.bytes), c.cps);
    }
}
