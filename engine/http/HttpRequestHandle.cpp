// SPDX-License-Identifier: MIT
#include "engine/http/HttpRequestHandle.h"

#include <utility>

namespace engine::http {

namespace {
// Reads one shared request record for the caller, with a fixed answer for each getter when the
// handle has no record. Body and ErrorText return references, so those fallbacks are
// function-local statics that outlive the call. Cancel is the one method here that writes to the
// record.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}
const std::string& NeverSentText() {
    static const std::string text = "request was never sent";
    return text;
}
}  // namespace

HttpRequestHandle::HttpRequestHandle(std::shared_ptr<HttpRequestState> state)
    : state_(std::move(state)) {}

bool HttpRequestHandle::IsDone() const { return !state_ || state_->done; }

bool HttpRequestHandle::Succeeded() const {
    return state_ && state_->done && state_->error == HttpError::None &&
           state_->statusCode >= 200 && state_->statusCode <= 299;
}

int HttpRequestHandle::StatusCode() const { return state_ ? state_->statusCode : 0; }

const std::string& HttpRequestHandle::Body() const { return state_ ? state_->body : EmptyText(); }

bool HttpRequestHandle::TimedOut() const { return state_ && state_->error == HttpError::TimedOut; }

HttpError HttpRequestHandle::Error() const {
    return state_ ? state_->error : HttpError::InvalidRequest;
}

const std::string& HttpRequestHandle::ErrorText() const {
    return state_ ? state_->errorText : NeverSentText();
}

const RgbaImage* HttpRequestHandle::Picture() const {
    return state_ && state_->picture ? &*state_->picture : nullptr;
}

void HttpRequestHandle::Cancel() {
    // A finished result is never overwritten, so a second Cancel changes nothing either.
    if (!state_ || state_->done) return;
    state_->cancelRequested = true;
    // Fail leaves status and body alone, so they are reset here first.
    state_->statusCode = 0;
    state_->body.clear();
    state_->Fail(HttpError::Cancelled, "request cancelled");
}

}  // namespace engine::http
