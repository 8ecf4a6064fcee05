// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "src/web/EncodePathSegment.h"

namespace {

using Velmara3D::ServerConnection::EncodePathSegment;

// Runs a table of ids through EncodePathSegment: letters, digits and "-_.~" stay, other bytes
// become %XX, and an id that is exactly "." or ".." has its dots encoded too, as a URL path would
// treat it as a directory step.
TEST(EncodePathSegment, KeepsOneSegmentWhateverTheIdHolds) {
    const struct {
        const char* id;
        const char* encoded;
    } cases[] = {
        {"1001", "1001"},
        {"debug-3_a.b~", "debug-3_a.b~"},
        {"a/b", "a%2Fb"},
        {"x?y=1&z", "x%3Fy%3D1%26z"},
        {"with space", "with%20space"},
        {"#frag", "%23frag"},
        {"100%", "100%25"},
        {"a\\b", "a%5Cb"},
        {".", "%2E"},
        {"..", "%2E%2E"},
        {"...", "..."},
        {"陈", "%E9%99%88"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(EncodePathSegment(c.id), c.encoded);
    }
    // The length is given because a plain C string would end at the zero byte.
    EXPECT_EQ(EncodePathSegment(std::string_view("a\0b", 3)), "a%00b");
}

}  // namespace
