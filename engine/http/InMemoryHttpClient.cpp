// SPDX-License-Identifier: MIT
#include "engine/http/InMemoryHttpClient.h"

#include <memory>

#include "engine/http/DecodePicture.h"
#include "engine/http/ValidateHttpRequest.h"

namespace engine::http {

// Stands in for a network by keeping each request beside its shared state and filling that state
// from scripted outcomes. Answer and Fail queue an outcome by index, Route stores one by method
// and URL, and Poll hands both kinds to Deliver, which alone completes a valid request. Invalid
// requests are recorded too, already done, so indexes keep matching the send order and sent_ and
// states_ stay parallel.
HttpRequestHandle InMemoryHttpClient::Send(HttpRequest request) {
    auto state = std::make_shared<HttpRequestState>();
    if (std::string why = ValidateHttpRequest(request); !why.empty()) {
        state->Fail(HttpError::InvalidRequest, why);
    }
    HttpRequestHandle handle(state);
    sent_.push_back({std::move(request), handle});
    states_.push_back(std::move(state));
    return handle;
}

void InMemoryHttpClient::Poll() {
    // Outcomes given during delivery wait for the next Poll, as on a network.
    auto due = std::move(pending_);
    // A moved-from vector has no promised content; clearing it makes the queue surely empty before
    // new outcomes arrive.
    pending_.clear();
    // Queued outcomes go before routes, so an explicit answer wins over a matching route. Of two
    // queued for one request, the first counts, because Deliver skips finished states.
    for (auto& [index, outcome] : due) Deliver(index, std::move(outcome));
    for (std::size_t i = 0; i < sent_.size(); ++i) {
        if (sent_[i].handle.IsDone()) continue;
        if (auto outcome = RouteFor(sent_[i].request)) Deliver(i, std::move(*outcome));
    }
}

std::size_t InMemoryHttpClient::RunningCount() const {
    std::size_t running = 0;
    for (const SentRequest& sent : sent_) running += sent.handle.IsDone() ? 0 : 1;
    return running;
}

void InMemoryHttpClient::Route(HttpMethod method, const std::string& url, int status,
                               std::string body) {
    routes_[{method, url}] = Outcome{status, std::move(body), HttpError::None, {}};
}

void InMemoryHttpClient::Answer(std::size_t index, int status, std::string body) {
    if (index >= sent_.size() || sent_[index].handle.IsDone()) return;
    pending_.push_back({index, Outcome{status, std::move(body), HttpError::None, {}}});
}

void InMemoryHttpClient::Fail(std::size_t index, HttpError error, std::string text) {
    if (index >= sent_.size() || sent_[index].handle.IsDone()) return;
    pending_.push_back({index, Outcome{0, {}, error, std::move(text)}});
}

std::optional<InMemoryHttpClient::Outcome> InMemoryHttpClient::RouteFor(
    const HttpRequest& request) const {
    auto it = routes_.find({request.method, request.url});
    if (it == routes_.end()) return std::nullopt;
    // Returns a copy, so one route can answer many requests.
    return it->second;
}

// The test's outcome through the same rules as a real transfer.
void InMemoryHttpClient::Deliver(std::size_t index, Outcome outcome) {
    const SentRequest& sent = sent_[index];
    HttpRequestState& state = *states_[index];
    if (state.done) return;  // cancelled meanwhile
    if (outcome.error != HttpError::None) {
        state.Fail(outcome.error, std::move(outcome.text));
        return;
    }
    state.statusCode = outcome.status;
    // A body of exactly the limit passes: with a limit of 10, 10 bytes are kept and 11 fail with
    // the status set but the body left empty.
    if (outcome.body.size() > sent.request.maxBodyBytes) {
        state.Fail(
            HttpError::BodyTooLarge,
            "answer body longer than " + std::to_string(sent.request.maxBodyBytes) + " bytes");
        return;
    }
    state.body = std::move(outcome.body);
    const bool success = outcome.status >= 200 && outcome.status <= 299;
    // An error answer such as 404 is not decoded; its body stays readable as text.
    if (sent.request.bodyKind == HttpBodyKind::Picture && success) {
        std::string why;
        state.picture = DecodePicture(state.body.data(), state.body.size(), &why);
        if (!state.picture) {
            state.Fail(HttpError::ImageDecodeFailed, why);
            return;
        }
    }
    state.done = true;
}

}  // namespace engine::http
