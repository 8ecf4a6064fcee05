// SPDX-License-Identifier: MIT
#include "engine/http/RedirectPolicy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::http::DecideRedirect;
using engine::http::HttpMethod;
using engine::http::RedirectDecision;

// Table-driven checks of DecideRedirect, which is given the request's method, the status code, the
// URL the request started from, the URL that sent the redirect and the target. Each row goes
// through one parameterized body that compares the follow decision first and, for a followed
// redirect, the method, body and credentials of the next request. A separate test covers a chain
// of two hops. Nothing is sent over a network; the rows are plain data and share no state.
constexpr const char* kStart = "https://api.example.test/auth/login";

struct RedirectCase {
    const char* name;
    HttpMethod method;
    int status;
    const char* from;
    const char* to;
    // When this is false the three fields below are fillers, because the test body returns before
    // it compares them.
    bool follow;
    HttpMethod next;
    bool body;
    bool credentials;
};

class RedirectRule : public ::testing::TestWithParam<RedirectCase> {};

TEST_P(RedirectRule, FollowsOnlyWhatKeepsTheRequestSafe) {
    const RedirectCase& c = GetParam();
    RedirectDecision d = DecideRedirect(c.method, c.status, kStart, c.from, c.to);
    // This has to stop the test on a mismatch: the checks below depend on which way the decision
    // went. The refusal text is printed to show why a redirect was turned down.
    ASSERT_EQ(d.follow, c.follow) << d.refusal;
    if (!c.follow) {
        EXPECT_FALSE(d.refusal.empty());
        return;
    }
    EXPECT_TRUE(d.refusal.empty());
    EXPECT_EQ(d.method, c.next);
    EXPECT_EQ(d.sendBody, c.body);
    EXPECT_EQ(d.sendCredentials, c.credentials);
}

constexpr HttpMethod kGet = HttpMethod::Get;
constexpr HttpMethod kPost = HttpMethod::Post;
constexpr const char* kSame = "https://api.example.test/auth/v2/login";

// Failure messages name the case.
void PrintTo(const RedirectCase& c, std::ostream* os) { *os << c.name; }

// 307 and 308 repeat the POST with its body, so they are followed only within the origin; 302 and
// 303 turn it into a GET without body. Port 8443 makes another origin, while upper-case letters in
// the host and an explicit :443 do not. HttpToHttpsIsFollowed keeps credentials although the
// scheme changes, because its target has the origin of kStart. The names become test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RedirectRule,
    ::testing::Values(
        RedirectCase{"PostSameOrigin307KeepsBodyAndCredentials", kPost, 307, kStart, kSame, true,
                     kPost, true, true},
        RedirectCase{"PostSameOrigin308KeepsBody", kPost, 308, kStart, kSame, true, kPost, true,
                     true},
        RedirectCase{"PostOtherHost307IsRefused", kPost, 307, kStart,
                     "https://collector.example.test/login", false, kGet, false, false},
        RedirectCase{"PostOtherPort308IsRefused", kPost, 308, kStart,
                     "https://api.example.test:8443/auth/login", false, kGet, false, false},
        RedirectCase{"PostOtherHost303BecomesAGetWithoutBodyOrCredentials", kPost, 303, kStart,
                     "https://www.example.test/", true, kGet, false, false},
        RedirectCase{"PostSameOrigin302BecomesAGetWithCredentials", kPost, 302, kStart, kSame,
                     true, kGet, false, true},
        RedirectCase{"GetOtherHost307FollowsWithoutCredentials", kGet, 307, kStart,
                     "https://cdn.example.test/a.png", true, kGet, false, false},
        RedirectCase{"HostNameCaseAndDefaultPortAreTheSameOrigin", kPost, 307, kStart,
                     "https://API.Example.TEST:443/auth/login", true, kPost, true, true},
        RedirectCase{"HttpsToHttpIsRefusedForGet", kGet, 301, kStart,
                     "http://api.example.test/auth/login", false, kGet, false, false},
        RedirectCase{"HttpsToHttpIsRefusedForPost", kPost, 302, kStart,
                     "http://api.example.test/auth/login", false, kGet, false, false},
        RedirectCase{"HttpToHttpsIsFollowed", kGet, 301, "http://api.example.test/x",
                     "https://api.example.test/x", true, kGet, false, true},
        RedirectCase{"FileTargetIsRefused", kGet, 302, kStart, "file:///etc/passwd", false, kGet,
                     false, false},
        RedirectCase{"FtpTargetIsRefused", kGet, 302, kStart, "ftp://api.example.test/x", false,
                     kGet, false, false},
        RedirectCase{"NotARedirectStatusIsRefused", kGet, 300, kStart, kSame, false, kGet, false,
                     false},
        RedirectCase{"UnparsableTargetIsRefused", kGet, 302, kStart, "::not a url::", false, kGet,
                     false, false}),
    [](const ::testing::TestParamInfo<RedirectCase>& info) { return std::string(info.param.name); });

TEST(RedirectRule, CredentialsFollowTheOriginalOriginNotThePreviousHop) {
    // Second hop of A -> B -> A: the request is back where it started.
    RedirectDecision d = DecideRedirect(HttpMethod::Get, 302, kStart,
                                        "https://cdn.example.test/x", kSame);
    ASSERT_TRUE(d.follow);
    EXPECT_TRUE(d.sendCredentials);
}

}  // namespace
