// SPDX-License-Identifier: MIT
#pragma once

namespace engine::http {

// The two request methods the program uses.
enum class HttpMethod { Get, Post };

}  // namespace engine::http
