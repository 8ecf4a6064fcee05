// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <limits>

#include "engine/http/ValidateHttpRequest.h"

namespace {

using engine::http::HttpHeader;
using engine::http::HttpRequest;
using engine::http::ValidateHttpRequest;

// Checks which requests ValidateHttpRequest accepts, an empty result meaning accepted and other
// text a refusal. Every case starts from a fresh request built here and changes it in one place,
// so a refusal can be traced to that change. The time-out and body limit keep their defaults,
// which therefore have to pass validation themselves.
HttpRequest Valid() {
    HttpRequest request;
    request.url = "https://example.invalid/user/me";
    request.headers = {{"User-Agent", "Velmara3D HTTP Client"}, {"Authorization", "Bearer "}};
    return request;
}

TEST(ValidateHttpRequest, AcceptsHttpAndHttpsInAnyCase) {
    // The scheme is matched without regard to case, and a URL may end right after the host, as the
    // last one does.
    for (const char* url : {"http://127.0.0.1:1/", "https://a.invalid/x?skip=0&limit=100",
                            "HTTPS://A.INVALID/", "Http://a.invalid"}) {
        SCOPED_TRACE(url);
        HttpRequest request = Valid();
        request.url = url;
        EXPECT_EQ(ValidateHttpRequest(request), "");
    }
}

TEST(ValidateHttpRequest, RefusesWhatCouldReachAnotherSchemeOrInjectHeaders) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*change)(HttpRequest&);
    };
    const Case cases[] = {
        {"file scheme", [](HttpRequest& r) { r.url = "file:///etc/passwd"; }},
        {"ftp scheme", [](HttpRequest& r) { r.url = "ftp://a.invalid/"; }},
        {"no scheme", [](HttpRequest& r) { r.url = "a.invalid/user/me"; }},
        {"empty url", [](HttpRequest& r) { r.url.clear(); }},
        {"space in url", [](HttpRequest& r) { r.url = "http://a.invalid/a b"; }},
        {"newline in url", [](HttpRequest& r) { r.url = "http://a.invalid/\r\nX: y"; }},
        {"CRLF in value",
         [](HttpRequest& r) {
             // Written out as it stands, this value would end its header line and begin a second
             // header named Evil.
             r.headers.push_back({"X", "a\r\nEvil: 1"});
         }},
        {"LF in value",
         [](HttpRequest& r) {
             // A lone line feed is refused too, not just the CRLF pair.
             r.headers.push_back({"X", "a\nb"});
         }},
        {"colon in name",
         [](HttpRequest& r) {
             // The colon ends a header name, so "X:Y" with value "1" would read as name X and
             // value "Y: 1".
             r.headers.push_back({"X:Y", "1"});
         }},
        {"space in name",
         [](HttpRequest& r) {
             r.headers.push_back({"X Y", "1"});
         }},
        {"empty name",
         [](HttpRequest& r) {
             r.headers.push_back({"", "1"});
         }},
        {"zero time-out", [](HttpRequest& r) { r.timeoutSeconds = 0; }},
        {"negative time-out", [](HttpRequest& r) { r.timeoutSeconds = -1; }},
        {"NaN time-out",
         [](HttpRequest& r) { r.timeoutSeconds = std::numeric_limits<double>::quiet_NaN(); }},
        {"zero body limit", [](HttpRequest& r) { r.maxBodyBytes = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request = Valid();
        c.change(request);
        EXPECT_NE(ValidateHttpRequest(request), "");
    }
}

}  // namespace
