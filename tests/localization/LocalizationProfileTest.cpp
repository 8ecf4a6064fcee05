// SPDX-License-Identifier: MIT
#include "src/ui/localization/LocalizationProfile.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"

namespace Velmara3D::UI::Basic::Localization {
namespace {

// Checks how LocalizationProfile::FromCsv turns a table and a locale code into the texts of one
// language. Row 0 holds the language names, row 1 their codes, and later rows pair the id in
// column 1 with a text in the language's column. The parameterized cases compare the resulting map
// and the number of duplicate warnings. The tests after them cover the wording of the warning,
// entry order, lookup and tables that yield no profile.
constexpr const char* kDuplicateWarning = "[LocalizationProfile] Duplicated Id : ";

// The rows include doubled quotes and a line break inside a quoted cell, an empty line, an empty
// text and rows that end early. In English "short-row" has no cell at all, so it gives no entry,
// while "empty-en" gives an empty one.
const std::string kTable =
    "remark,id,中文,English\n"
    ",,zh-CN,en-US\n"
    "greeting,hello,你好,Hello\n"
    ",quoted,\"一，二\",\"say \"\"hi\"\"\r\nthen go\"\n"
    "\n"
    ",empty-en,空,\n"
    ",short-row,只有中文\n"
    "lonely\n";

struct ProfileCase {
    const char* name;
    std::string table;
    std::string locale;
    std::string languageName;
    std::map<std::string, std::string> data;
    int duplicateWarnings;
};

// Each repeat of a non-blank id warns once: "x" in three rows keeps "first" and gives 2 warnings.
// Blank ids are still stored, and " " and "" count as two different ids.
const ProfileCase kCases[] = {
    {"SecondLanguageByCode", kTable, "en-US", "English",
     {{"hello", "Hello"}, {"quoted", "say \"hi\"\r\nthen go"}, {"empty-en", ""}},
     0},
    {"FirstLanguageByCode", kTable, "zh-CN", "中文",
     {{"hello", "你好"}, {"quoted", "一，二"}, {"empty-en", "空"}, {"short-row", "只有中文"}},
     0},
    {"UnknownCodeFallsBackToColumnTwo", kTable, "fr", "中文",
     {{"hello", "你好"}, {"quoted", "一，二"}, {"empty-en", "空"}, {"short-row", "只有中文"}},
     0},
    // Column 0 and 1 are never languages: an empty code must not pick the blank remark cell.
    {"EmptyCodeDoesNotPickRemarkColumn", kTable, "", "中文",
     {{"hello", "你好"}, {"quoted", "一，二"}, {"empty-en", "空"}, {"short-row", "只有中文"}},
     0},
    {"HeaderRowsOnlyGiveEmptyProfile", "n,id,A\nc,id,a\n", "a", "A", {}, 0},
    {"FirstOccurrenceWinsWithOneWarningEach",
     "n,id,A\n,,a\n,x,first\n,x,second\n,x,third\n", "a", "A", {{"x", "first"}}, 2},
    {"BlankDuplicatesWarnNothing",
     "n,id,A\n,,a\n, ,one\n, ,two\n,,three\n,,four\n", "a", "A", {{" ", "one"}, {"", "three"}}, 0},
    // A row too short for the language adds nothing, so a later row may still give the text.
    {"ShortRowDoesNotClaimTheId", "n,id,A,B\n,,a,b\n,x,only-a\n,x,a2,b2\n", "b", "B",
     {{"x", "b2"}}, 0},
};

// gtest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of raw bytes.
void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.name; }

class LocalizationProfileFromCsv : public testing::TestWithParam<ProfileCase> {};

TEST_P(LocalizationProfileFromCsv, BuildsTheLanguageView) {
    const ProfileCase& c = GetParam();
    engine::ScopedLogCapture log;
    std::optional<LocalizationProfile> profile = LocalizationProfile::FromCsv(c.table, c.locale);
    ASSERT_TRUE(profile.has_value());
    // The requested code is kept even when no column matches: "fr" stays "fr" although the texts
    // come from column 2.
    EXPECT_EQ(profile->languageCode, c.locale);
    EXPECT_EQ(profile->languageName, c.languageName);
    // Copied into an ordered map so that the comparison does not depend on the order in which data
    // iterates.
    std::map<std::string, std::string> data(profile->data.begin(), profile->data.end());
    EXPECT_EQ(data, c.data);
    EXPECT_EQ(profile->dataView.size(), c.data.size());
    EXPECT_EQ(log.Count(kDuplicateWarning), c.duplicateWarnings);
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalizationProfileFromCsv, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ProfileCase>& info) {
                             // gtest accepts only letters, digits and underscores in these names
                             // and needs them unique, which binds the names in kCases.
                             return std::string(info.param.name);
                         });

TEST(LocalizationProfile, DuplicateWarningNamesTheIdAndIsAWarning) {
    engine::ScopedLogCapture log;
    LocalizationProfile::FromCsv("n,id,A\n,,a\n,x,1\n,x,2\n", "a");
    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, engine::LogType::Warning);
    EXPECT_EQ(entries[0].message, "[LocalizationProfile] Duplicated Id : x");
}

TEST(LocalizationProfile, DataViewListsEntriesInTableOrder) {
    auto profile = LocalizationProfile::FromCsv(kTable, "en-US");
    ASSERT_TRUE(profile.has_value());
    // Of the five ids in kTable and the row "lonely", only three rows reach column 3.
    ASSERT_EQ(profile->dataView.size(), 3u);
    EXPECT_EQ(profile->dataView[0], "hello, Hello");
    EXPECT_EQ(profile->dataView[2], "empty-en, ");
    // Find returns a pointer so that an empty text, which is non-null, can be told from a missing
    // id, which is null.
    ASSERT_NE(profile->Find("empty-en"), nullptr);
    EXPECT_EQ(*profile->Find("empty-en"), "");
    EXPECT_EQ(profile->Find("missing"), nullptr);
}

TEST(LocalizationProfile, BrokenTablesFailWithAnError) {
    const std::pair<const char*, const char*> broken[] = {
        {"", "a"},
        {"n,id,A\n", "a"},
        {"n,id\n,,a\n,x,1\n", "a"},        // row 0 has no column 2
        {"n,id,A\n,,a,b\n,x,1,2\n", "b"},  // row 0 has no column 3
    };
    for (auto [table, locale] : broken) {
        SCOPED_TRACE(table);
        // A fresh capture for each table keeps the count at one error per failed load.
        engine::ScopedLogCapture log;
        EXPECT_FALSE(LocalizationProfile::FromCsv(table, locale).has_value());
        auto entries = log.Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].type, engine::LogType::Error);
        EXPECT_NE(entries[0].message.find("[LocalizationProfile]"), std::string::npos);
    }
}

}  // namespace
}  // namespace Velmara3D::UI::Basic::Localization
