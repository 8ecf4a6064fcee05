// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/http/HttpHeader.h"
#include "engine/http/HttpMethod.h"

namespace engine::http {

// Longest answer body accepted by default, in bytes (16 MiB). Avatar pictures,
// the update file and the lobby list are far below it.
inline constexpr std::size_t kMaxBodyBytes = 16u * 1024u * 1024u;
// Time-out used when a request does not set one, in seconds.
inline constexpr double kDefaultTimeoutSeconds = 30.0;
// Most redirects followed before a request fails with HttpError::Network.
inline constexpr long kMaxRedirects = 5;

// What to do with the answer's body once it has arrived.
enum class HttpBodyKind {
    Text,     // keep the bytes as they came
    Picture,  // also decode them as PNG or JPEG into an RgbaImage
};

// One request, copied into the client when it is sent. Only http:// and
// https:// URLs are accepted; redirects are followed as DecideRedirect
// (RedirectPolicy.h) allows.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<HttpHeader> headers;                 // sent in this order, after the client's own
    std::string body;                                // sent as it is with POST; ignored by GET
    double timeoutSeconds = kDefaultTimeoutSeconds;  // whole request, connect included; > 0
    std::size_t maxBodyBytes = kMaxBodyBytes;        // longer answers fail with BodyTooLarge
    HttpBodyKind bodyKind = HttpBodyKind::Text;
};

}  // namespace engine::http
