// SPDX-License-Identifier: MIT
#include "src/ui/localization/FormatText.h"

#include <gtest/gtest.h>

namespace Velmara3D::UI::Basic::Localization {
namespace {

// Feeds format strings and parameters to FormatText and compares the whole result with the
// expected text. The rows cover filled placeholders, doubled braces and input that has to come
// back unchanged.
struct FormatCase {
    const char* format;
    std::vector<std::string> parameters;
    const char* expected;
};

// Doubled braces collapse to one, so "{{{0}}}" with "x" reads as a literal "{", placeholder 0 and
// a literal "}", which gives "{x}". An index outside the parameters, as in "{1}" with one
// parameter, leaves the placeholder in the text.
const FormatCase kCases[] = {
    {"{0} joined", {"Ann"}, "Ann joined"},
    {"{1} replied to {0}", {"Ann", "Bo"}, "Bo replied to Ann"},
    {"{0}{0}", {"x"}, "xx"},
    {"no placeholders", {}, "no placeholders"},
    {"{{0}} is literal", {"x"}, "{0} is literal"},
    {"{{{0}}}", {"x"}, "{x}"},
    // Bad placeholders stay as they are.
    {"{x", {"a"}, "{x"},
    {"{x}", {"a"}, "{x}"},
    {"{0", {"a"}, "{0"},
    {"{", {"a"}, "{"},
    {"}", {"a"}, "}"},
    {"a } b", {"a"}, "a } b"},
    {"{}", {"a"}, "{}"},
    {"{ 0}", {"a"}, "{ 0}"},
    {"{0:N0}", {"a"}, "{0:N0}"},
    {"{-1}", {"a"}, "{-1}"},
    {"{9} left", {"a"}, "{9} left"},
    {"{1}", {"a"}, "{1}"},
    {"{0}", {}, "{0}"},
    {"{99999999999999999999999}", {"a"}, "{99999999999999999999999}"},
    {"{00}", {"a"}, "a"},
    // Parameters are inserted as they are, never read as formats themselves.
    {"{0}", {"{1}"}, "{1}"},
    {"个数：{0}", {"3"}, "个数：3"},
};

TEST(FormatText, FillsPlaceholdersAndKeepsBadOnesLiteral) {
    for (const FormatCase& c : kCases) {
        // The rows share one expectation, so the trace tells which format failed.
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatText(c.format, c.parameters), c.expected);
    }
}

}  // namespace
}  // namespace Velmara3D::UI::Basic::Localization
