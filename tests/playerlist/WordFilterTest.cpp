// SPDX-License-Identifier: MIT
// The word filter's reader and its matching rule.

#include <gtest/gtest.h>

#include "src/multiplayer/WordFilter.h"

using Velmara3D::Multiplayer::Utility::IllegalWordsChecker;

// Loads a word list with mixed line endings, checks that words are stored once, in lower case and
// in order of first appearance, then looks for them anywhere in a text.
TEST(WordFilter, StripsCarriageReturnsIgnoresEmptyLinesAndMatchesWithoutCase) {
    IllegalWordsChecker checker;
    checker.AddWords("spam\r\n\r\n\nScam\r\nspam\n");
    EXPECT_EQ(checker._illegalWords, (std::vector<std::string>{"spam", "scam"}));
    struct Case {
        const char* text;
        bool contains;
    };
    // An empty stored word would be found in any text, so "hello" also guards the skipping of
    // blank lines.
    const Case cases[] = {{"", false},          {"hello", false},         {"buy SPAM now", true},
                          {"a scammer", true},  {"sp am", false},         {"\r", false}};
    for (const Case& c : cases) EXPECT_EQ(checker.CheckIllegalWords(c.text), c.contains) << c.text;
}
