// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "engine/http/HttpError.h"
#include "engine/http/RgbaImage.h"

namespace engine::http {

// The shared record behind an HttpRequestHandle. A client implementation owns
// the transfer and fills this record once, on the main thread, when the request
// ends (in its Poll); callers read it through the handle only. Everything here
// is main-thread only.
struct HttpRequestState {
    bool done = false;
    bool cancelRequested = false;  // set by Cancel; the client drops the transfer in its next Poll
    int statusCode = 0;            // 0 when no HTTP answer arrived
    std::string body;              // the answer's body, whatever its status code
    HttpError error = HttpError::None;
    std::string errorText;             // empty when error is None
    std::optional<RgbaImage> picture;  // set for a decoded HttpBodyKind::Picture answer

    // Ends the request with an error; the status code of an answer that did
    // arrive (a body too large, a picture that does not decode) is kept.
    void Fail(HttpError why, std::string text) {
        done = true;
        error = why;
        errorText = std::move(text);
    }
};

}  // namespace engine::http
