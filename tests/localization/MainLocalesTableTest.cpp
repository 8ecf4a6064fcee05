// SPDX-License-Identifier: MIT
// Checks the shipped localization table: it reads without warnings, both languages have a text
// for every id, and the two texts of an id use the same placeholders.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "src/ui/localization/LocalizationProfile.h"

namespace Velmara3D::UI::Basic::Localization {
namespace {

// Reads the CSV from the source tree, builds a profile for each language from the same text and
// compares them id by id. The build has to define VELMARA_SOURCE_DIR as a string literal. A file
// that cannot be opened gives an empty string here, which the first test rejects before parsing.
std::string ReadTable() {
    std::ifstream in(std::string(VELMARA_SOURCE_DIR) + "/assets/localization/MainLocales.csv",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns a set, so order and repeats do not matter: "{1} and {0}, {0}" and "{0}, {1}" both give
// {0} and {1}. A translation may therefore reorder its placeholders.
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex kPlaceholder(R"(\{\d+\})");
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), kPlaceholder), end; it != end; ++it) {
        found.insert(it->str());
    }
    return found;
}

TEST(MainLocalesTable, BothLanguagesCoverEveryIdWithTheSamePlaceholders) {
    const std::string table = ReadTable();
    ASSERT_FALSE(table.empty());
    // Started before both loads, so a duplicate id or a parse error in either language fails the
    // test.
    engine::ScopedLogCapture log;
    auto zh = LocalizationProfile::FromCsv(table, "zh-CN");
    auto en = LocalizationProfile::FromCsv(table, "en-US");
    ASSERT_TRUE(zh && en);
    // gtest evaluates the streamed message only on failure, when there is at least one entry for
    // front() to read.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    EXPECT_EQ(zh->languageName, "中文");
    EXPECT_EQ(en->languageName, "English");
    // Keeps the loop below from passing on a table with next to no rows.
    EXPECT_GT(zh->data.size(), 50u);
    // The loop visits only the Chinese ids. Equal sizes, together with each of those ids being
    // found in English, prove that English has no extra ones.
    EXPECT_EQ(zh->data.size(), en->data.size());
    for (const auto& [id, text] : zh->data) {
        SCOPED_TRACE(id);
        const std::string* english = en->Find(id);
        ASSERT_NE(english, nullptr);
        EXPECT_FALSE(text.empty());
        EXPECT_FALSE(english->empty());
        // Fails for a cell that was copied into the other language without being translated.
        EXPECT_NE(text, *english);
        EXPECT_EQ(Placeholders(text), Placeholders(*english));
    }
}

TEST(MainLocalesTable, HoldsTheIdsThatCodeShows) {
    auto en = LocalizationProfile::FromCsv(ReadTable(), "en-US");
    ASSERT_TRUE(en);
    for (const char* id : {"acc-login-wrong", "net-connection-timeout", "mode-drone-prompt-crash",
                           "stickers-like-failed-unknown", "baseui-options-yes",
                           "multiplayer-join-room", "version-goto-update"}) {
        SCOPED_TRACE(id);
        EXPECT_NE(en->Find(id), nullptr);
    }
    EXPECT_EQ(*en->Find("multiplayer-join-room"), "{0} joined the room");
}

}  // namespace
}  // namespace Velmara3D::UI::Basic::Localization
