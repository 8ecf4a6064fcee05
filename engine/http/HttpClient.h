// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>

#include "engine/http/HttpRequest.h"
#include "engine/http/HttpRequestHandle.h"

namespace engine::http {

// Asynchronous web requests. Send starts a request and returns at once; the
// transfer moves on only inside Poll, which the frame loop calls once per
// frame on the main thread, and every completion is written into its handle
// there. No callback runs on another thread and nothing is delivered outside
// Poll (a Cancel through the handle is the one exception: it ends the handle
// at once).
//
// Main thread only. Destroying the client ends every running request with
// HttpError::Cancelled; handles stay readable.
class HttpClient {
  public:
    virtual ~HttpClient() = default;

    // Starts a request. A request that cannot be sent (a URL that is not http
    // or https, a header with CR or LF, a time-out that is not > 0) comes back
    // already done with HttpError::InvalidRequest.
    virtual HttpRequestHandle Send(HttpRequest request) = 0;

    // Moves every running transfer on without blocking and completes those
    // that have ended. Call once per frame.
    virtual void Poll() = 0;

    // Number of requests sent and not yet completed (cancelled ones count
    // until the next Poll has dropped them).
    virtual std::size_t RunningCount() const = 0;
};

// The real client over libcurl's multi interface (InMemoryHttpClient is the
// scripted one for tests). TLS peer and host
// verification stay on with the system's certificate store.
std::unique_ptr<HttpClient> CreateCurlHttpClient();

}  // namespace engine::http
