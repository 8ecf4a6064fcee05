// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/platform/WindowOptions.h"

using namespace engine::platform;

// Runs size strings through ParseWindowSize and expects either both numbers or an empty optional.
TEST(RenderWindowSize, ParsesWidthByHeightAndRefusesTheRest) {
    struct Case {
        const char* text;
        int w, h;  // 0: refused
    };
    // Each side may go from 1 to 16384 inclusive, and a capital X also separates. The whole string
    // must match: a trailing space is refused, not trimmed.
    const Case cases[] = {
        {"1280x720", 1280, 720}, {"1X1", 1, 1},       {"16384x16384", 16384, 16384},
        {"16385x10", 0, 0},      {"0x10", 0, 0},      {"-5x10", 0, 0},
        {"1280", 0, 0},          {"x720", 0, 0},      {"1280x", 0, 0},
        {"12a0x720", 0, 0},      {"1280x720 ", 0, 0}, {"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = ParseWindowSize(c.text);
        if (c.w == 0) {
            EXPECT_FALSE(r.has_value());
        } else {
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->first, c.w);
            EXPECT_EQ(r->second, c.h);
        }
    }
}
