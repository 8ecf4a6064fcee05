// SPDX-License-Identifier: MIT
#pragma once
// The result of one web API request: its HTTP status code and, for a success
// (200 to 299), the body text. A POST that timed out reads as code 408 with
// no body.

#include <optional>
#include <string>
#include <utility>

namespace Velmara3D::ServerConnection {

struct Response {
    Response() = default;
    Response(std::optional<std::string> responseBody, int responseCode)
        : responseBody(std::move(responseBody)), responseCode(responseCode) {}

    std::optional<std::string> responseBody;  // none unless 200 <= responseCode <= 299
    int responseCode = 0;
};

}  // namespace Velmara3D::ServerConnection
