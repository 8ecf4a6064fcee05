// SPDX-License-Identifier: MIT
#include "engine/http/HttpError.h"

namespace engine::http {

// Maps each error to a string literal, so the pointer stays valid for the whole run; a value
// outside the enumerators falls past the switch, which has no default, to "unknown".
const char* ToString(HttpError error) {
    switch (error) {
        case HttpError::None:
            return "none";
        case HttpError::TimedOut:
            return "timed out";
        case HttpError::Cancelled:
            return "cancelled";
        case HttpError::BodyTooLarge:
            return "body too large";
        case HttpError::InvalidRequest:
            return "invalid request";
        case HttpError::Network:
            return "network error";
        case HttpError::ImageDecodeFailed:
            return "picture decode failed";
    }
    return "unknown";
}

}  // namespace engine::http
