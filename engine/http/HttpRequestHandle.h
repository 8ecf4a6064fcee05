// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "engine/http/HttpError.h"
#include "engine/http/HttpRequestState.h"
#include "engine/http/RgbaImage.h"

namespace engine::http {

// A cheap, copyable view of one request sent through an HttpClient. Its values
// change only inside HttpClient::Poll (and Cancel), on the main thread, so a
// step routine can poll IsDone() once per frame. The handle keeps the result
// alive after the client has forgotten the request; dropping every handle does
// not cancel the request.
//
// A default-constructed handle stands for a request that was never sent: it
// reads as done with HttpError::InvalidRequest.
class HttpRequestHandle {
  public:
    HttpRequestHandle() = default;
    explicit HttpRequestHandle(std::shared_ptr<HttpRequestState> state);

    // True when the request has ended: answered, failed, timed out or cancelled.
    bool IsDone() const;
    // Done, no error and a status code from 200 to 299.
    bool Succeeded() const;
    // The HTTP status code of the answer; 0 while running or when none arrived.
    int StatusCode() const;
    // The answer's body (also for 4xx and 5xx answers); empty while running.
    const std::string& Body() const;
    // The per-request time-out passed before the answer was complete.
    bool TimedOut() const;
    HttpError Error() const;
    // A one-line English description of the error for logs; empty without one.
    const std::string& ErrorText() const;
    // The decoded picture of an HttpBodyKind::Picture request that succeeded,
    // else null. Lives as long as any copy of this handle.
    const RgbaImage* Picture() const;

    // Ends a running request at once with HttpError::Cancelled; its transfer is
    // dropped in the client's next Poll. Does nothing on a finished request.
    void Cancel();

  private:
    std::shared_ptr<HttpRequestState> state_;
};

}  // namespace engine::http
