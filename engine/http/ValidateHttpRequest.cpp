// SPDX-License-Identifier: MIT
#include "engine/http/ValidateHttpRequest.h"

#include <cctype>
#include <cmath>
#include <string_view>

namespace engine::http {

namespace {

// Checks a request in a fixed order, URL, headers, time-out, then body limit, and returns the
// first reason found, with empty text meaning valid. The prefix passed to this helper must be
// lower case, since only the text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool IsTokenChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    // Letters and digits aside, only these marks may appear, which shuts out the colon, spaces and
    // line breaks.
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string CheckUrl(const std::string& url) {
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
        return "URL must start with http:// or https://";
    }
    for (unsigned char c : url) {
        // Up to 0x20 covers NUL, tab, CR, LF and space, and 0x7f is DEL. Bytes from 0x80 up pass,
        // as the loop variable is unsigned.
        if (c <= 0x20 || c == 0x7f) return "URL holds a space or control character";
    }
    return {};
}

std::string CheckHeader(const HttpHeader& header) {
    if (header.name.empty()) return "header name is empty";
    for (unsigned char c : header.name) {
        if (!IsTokenChar(c)) return "header name \"" + header.name + "\" is not a token";
    }
    for (unsigned char c : header.value) {
        // NUL is refused as well because it would cut the value short wherever it is read as a C
        // string.
        if (c == '\r' || c == '\n' || c == '\0') {
            return "header \"" + header.name + "\" holds CR, LF or NUL";
        }
    }
    return {};
}

}  // namespace

std::string ValidateHttpRequest(const HttpRequest& request) {
    if (std::string why = CheckUrl(request.url); !why.empty()) return why;
    for (const HttpHeader& header : request.headers) {
        if (std::string why = CheckHeader(header); !why.empty()) return why;
    }
    // NaN compares false with everything, so "<= 0" alone would let it through.
    if (!std::isfinite(request.timeoutSeconds) || request.timeoutSeconds <= 0) {
        return "time-out must be > 0 seconds";
    }
    if (request.maxBodyBytes == 0) return "body limit must be > 0 bytes";
    return {};
}

}  // namespace engine::http
