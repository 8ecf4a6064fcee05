// SPDX-License-Identifier: MIT
#pragma once

namespace engine::http {

// Why a request ended without a usable answer. None means an HTTP answer
// arrived (whatever its status code) and, for picture requests, decoded.
enum class HttpError {
    None = 0,
    TimedOut,           // the per-request time-out passed before the answer was complete
    Cancelled,          // HttpRequestHandle::Cancel, or the client was destroyed first
    BodyTooLarge,       // the answer's body was longer than the request's limit
    InvalidRequest,     // bad URL scheme, bad header, negative time-out; nothing was sent
    Network,            // connection, TLS, DNS, protocol or redirect failure
    ImageDecodeFailed,  // an answer arrived but its body is not a PNG or JPEG we accept
};

// A short English name of the error for log lines ("timed out").
const char* ToString(HttpError error);

}  // namespace engine::http
