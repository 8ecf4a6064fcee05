// SPDX-License-Identifier: MIT
#pragma once

#include <httplib.h>

#include <atomic>

namespace webapi_dev {

// Longest stall of /test/stall, in seconds.
inline constexpr int kMaxStallSeconds = 60;
// Longest body of /test/bytes, in bytes (64 MiB).
inline constexpr long long kMaxTestBodyBytes = 64LL * 1024 * 1024;

// Routes for the automated tests, registered only with --test-hooks:
//   GET|POST /test/status/{code}[/any/path]  answers with that status (an empty body
//                                 for 204 and 304)
//   GET|POST /test/stall/{s}[/any/path]      waits s seconds (at most kMaxStallSeconds),
//                                 then answers 200 "{}"
// The optional tail lets a test use ".../test/status/500/" or ".../test/stall/30/" as
// the program's base address, so every endpoint below it fails or stalls.
//   GET|POST /test/echo           {"method", "path", "headers": [[name, value]...], "body"};
//                                 the server's parser trims values and drops empty ones
//   GET      /test/bytes/{n}      n bytes of 'x'; ?chunked=1 sends them without a length
//   GET      /test/redirect?to=U  302 to U
// A stall ends early once `stopping` is set, so the server can shut down.
void RegisterTestHooks(httplib::Server& server, const std::atomic<bool>& stopping);

}  // namespace webapi_dev
