// SPDX-License-Identifier: MIT
#include "src/ui/localization/CsvHelper.h"

#include <gtest/gtest.h>

namespace Velmara3D::UI::Basic::Localization {
namespace {

using Records = std::vector<CsvHelper::Record>;

// One text and the records it must give, each record being its list of fields. The name also
// serves as the test's name, so it must be unique and hold only letters, digits or underscores.
struct ReadCase {
    const char* name;
    std::string text;
    Records expected;
};

// A record ends at a line feed, and a carriage return belongs to that ending only directly before
// one; elsewhere it is data. Inside quotes, commas and line breaks are data as well. Empty lines
// give no record, but a lone comma gives two empty fields.
const ReadCase kReadCases[] = {
    {"EmptyText", "", {}},
    {"OnlyLineBreaks", "\n\r\n\n", {}},
    {"SimpleRows", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
    {"FinalLineFeedAddsNothing", "a,b\n", {{"a", "b"}}},
    {"BlankLineBetweenRowsIsSkipped", "a,b\n\nc,d\n", {{"a", "b"}, {"c", "d"}}},
    {"CrLfEndsRecord", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
    {"LoneCrIsOrdinary", "a\rb,c\nd", {{"a\rb", "c"}, {"d"}}},
    {"TrailingCrAtEndIsKept", "a,b\r", {{"a", "b\r"}}},
    {"QuotedCommaCrLfAndDoubledQuote",
     "x,\"one, \"\"two\"\"\r\nthree\",z\nnext",
     {{"x", "one, \"two\"\r\nthree", "z"}, {"next"}}},
    {"QuotedLoneLineFeedKept", "\"a\nb\",c", {{"a\nb", "c"}}},
    {"TrailingCommaGivesEmptyLastField", "a,b,\n", {{"a", "b", ""}}},
    {"ShortRecordsKeepTheirLength", "a\n,\nb,c,d", {{"a"}, {"", ""}, {"b", "c", "d"}}},
    {"EmptyQuotedField", "a,\"\",b", {{"a", "", "b"}}},
    {"QuotesInsideUnquotedFieldAreDropped", "ab\"c\"d,e", {{"abcd", "e"}}},
    // An unterminated quote swallows the rest of the text into one record.
    {"UnterminatedQuoteRunsToEnd", "a,\"b\nc,d", {{"a", "b\nc,d"}}},
    {"Utf8TextPassesThrough", "id,确定,\"提示，好\"", {{"id", "确定", "提示，好"}}},
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class CsvHelperReadAll : public testing::TestWithParam<ReadCase> {};

TEST_P(CsvHelperReadAll, ReadsRecordsAndFields) {
    const ReadCase& c = GetParam();
    CsvHelper csv(c.text);
    EXPECT_EQ(csv.ReadAll(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvHelperReadAll, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.name);
                         });

// Four quotes are an enclosing pair around a doubled one, which stands for a single quote
// character.
TEST(CsvHelperParseLine, EmptyTextGivesNoFieldsAndCommaGivesTwo) {
    EXPECT_TRUE(CsvHelper::ParseLine("").empty());
    EXPECT_EQ(CsvHelper::ParseLine(","), (CsvHelper::Record{"", ""}));
    EXPECT_EQ(CsvHelper::ParseLine("\"\"\"\""), (CsvHelper::Record{"\""}));
}

// The text is still unread when the reader is disposed, so the empty result comes from disposal
// and not from reaching the end.
TEST(CsvHelperDispose, DisposingTwiceIsHarmlessAndStopsReading) {
    CsvHelper csv("a,b\n");
    csv.Dispose();
    csv.Dispose();
    EXPECT_TRUE(csv.IsDisposed());
    EXPECT_TRUE(csv.ReadAll().empty());
}

// Reading moves forward only and does not start over, so a second pass needs a new CsvHelper.
TEST(CsvHelperDispose, SecondReadAfterFullReadGivesNothing) {
    CsvHelper csv("a,b\nc\n");
    EXPECT_EQ(csv.ReadAll().size(), 2u);
    EXPECT_TRUE(csv.ReadAll().empty());
}

}  // namespace
}  // namespace Velmara3D::UI::Basic::Localization
