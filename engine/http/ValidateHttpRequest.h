// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/http/HttpRequest.h"

namespace engine::http {

// Checks a request before it is sent: the URL starts with "http://" or
// "https://" (any case) and has no control characters or spaces, every header
// name is a non-empty token without ':', CR or LF, no value holds CR or LF
// (header injection), the time-out is a finite number > 0 and the body limit
// is > 0. Returns the empty text when the request is fine, else the reason.
std::string ValidateHttpRequest(const HttpRequest& request);

}  // namespace engine::http
