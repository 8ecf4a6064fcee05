// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "engine/http/HttpMethod.h"

namespace engine::http {

// What the client does with one redirect answer.
struct RedirectDecision {
    bool follow = false;
    std::string refusal;  // why the redirect is not followed; empty when it is
    HttpMethod method = HttpMethod::Get;  // method of the next request
    bool sendBody = false;                // the next request carries the original body
    bool sendCredentials = false;         // "Authorization" and "Cookie" go with it
};

// True for the answers a client follows: 301, 302, 303, 307 and 308. Other
// 3xx answers (300, 304, ...) are answers like any other.
bool IsFollowedRedirect(int status);

// Decides on a redirect from `fromUrl` (the URL that answered `status`) to
// the absolute `toUrl`, for a request that started at `originalUrl` with
// `method`. The rules:
// - only http and https targets are followed, and never from https to http
//   (a TLS request must not continue in the clear);
// - 301, 302 and 303 continue as GET without the body (what browsers do with
//   a POST); 307 and 308 keep the method and the body, which is followed
//   only to the original request's origin: a body (a password, say) is never
//   re-sent to a server the caller did not address;
// - credentials go only to the original origin (scheme, host and port).
// A URL that cannot be parsed is refused.
RedirectDecision DecideRedirect(HttpMethod method, int status, std::string_view originalUrl,
                                std::string_view fromUrl, std::string_view toUrl);

}  // namespace engine::http
