// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/http/HttpClient.h"

namespace engine::http {

// An HttpClient without a network, for tests of code that talks to a web API.
// It records every request sent; a request is answered in the first Poll after
// a test has given its answer, either up front for a method and URL (Route) or
// for one recorded request (Answer, Fail). A request nobody answers keeps
// running, which lets a test drive its caller's own time-outs.
//
// Answers pass through the same rules as the real client: the body limit and
// picture decoding. Main thread only, like every HttpClient.
class InMemoryHttpClient final : public HttpClient {
  public:
    struct SentRequest {
        HttpRequest request;
        HttpRequestHandle handle;
    };

    HttpRequestHandle Send(HttpRequest request) override;
    void Poll() override;
    std::size_t RunningCount() const override;

    // Answers every later request with this method and exact URL (also those
    // already running) with the status and body. A later Route replaces it.
    void Route(HttpMethod method, const std::string& url, int status, std::string body);
    // Answers the recorded request `index` (in send order) in the next Poll.
    // Does nothing for an unknown index or a request that has ended.
    void Answer(std::size_t index, int status, std::string body);
    // Ends the recorded request `index` with an error in the next Poll.
    void Fail(std::size_t index, HttpError error, std::string text = "failed by the test");

    // Every request sent, invalid ones included, in send order.
    const std::vector<SentRequest>& Sent() const { return sent_; }

  private:
    struct Outcome {
        int status = 0;
        std::string body;
        HttpError error = HttpError::None;
        std::string text;
    };
    std::optional<Outcome> RouteFor(const HttpRequest& request) const;
    void Deliver(std::size_t index, Outcome outcome);

    std::vector<SentRequest> sent_;
    std::vector<std::shared_ptr<HttpRequestState>> states_;  // parallel to sent_
    std::vector<std::pair<std::size_t, Outcome>> pending_;   // index into sent_, its outcome
    std::map<std::pair<HttpMethod, std::string>, Outcome> routes_;
};

}  // namespace engine::http
