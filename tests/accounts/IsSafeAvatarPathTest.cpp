// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "src/accounts/IsSafeAvatarPath.h"

namespace {

using Velmara3D::AccountManagement::IsSafeAvatarPath;

// Runs a table of accepted and refused strings through the avatar path check. A path has to begin
// with a single slash; dots inside a name and a query string are fine, while dot segments, plain
// or percent-encoded, and backslashes, @, spaces and control characters are refused.
TEST(IsSafeAvatarPath, AcceptsOnlyPathsOnTheWebApisOwnHost) {
    const struct {
        const char* path;
        bool safe;
    } cases[] = {
        {"/static/avatars/demo.png", true},
        {"/a", true},
        {"/static/a.b..png", true},
        {"/static/avatar.png?v=2", true},
        {"", false},
        {"static/avatars/demo.png", false},
        {"//evil.example/x.png", false},
        {"http://evil.example/x.png", false},
        {"/x/http://evil.example/", false},
        {"@evil.example/x.png", false},
        {"/x@evil.example", false},
        {"/static\\..\\secret", false},
        {"/static/../secret", false},
        {"/static/..", false},
        {"/static/./x", false},
        {"/static/%2e%2e/secret", false},
        {"/static/%2E./secret", false},
        {"/static/a b.png", false},
        {"/static/a\r\nX: y", false},
        {"/static/\x7f", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsSafeAvatarPath(c.path), c.safe);
    }
    // The length is given because a plain literal would end at the NUL and be read as "/a", which
    // the table accepts.
    EXPECT_FALSE(IsSafeAvatarPath(std::string_view("/a\0b", 4)));
}

}  // namespace
