// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine::http {

// One request header, sent as "name: value". The name must not contain ':',
// CR or LF and the value must not contain CR or LF; a request with such a
// header is refused with HttpError::InvalidRequest before anything is sent.
struct HttpHeader {
    std::string name;
    std::string value;
};

}  // namespace engine::http
