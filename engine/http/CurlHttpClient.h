// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include "engine/http/HttpClient.h"

namespace engine::http {

// HttpClient over one libcurl multi handle; see HttpClient for the contract.
// Each request gets its own easy handle, so requests share no cookies or
// state. Redirects are followed by this client, hop by hop, as
// DecideRedirect allows (at most kMaxRedirects, within the request's one
// time-out): only to http and https, never from https to http, the body only
// to the request's own origin and "Authorization" and "Cookie" only while the
// request stays there. Created with CreateCurlHttpClient.
class CurlHttpClient final : public HttpClient {
  public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestHandle Send(HttpRequest request) override;
    void Poll() override;
    std::size_t RunningCount() const override;

    struct Transfer;

  private:
    void DropCancelled();
    // Starts the next hop when the ended transfer was a redirect that may be
    // followed (true); a refused one fails the request (false, state done).
    bool Redirect(Transfer& transfer);
    void Remove(Transfer* transfer);

    void* multi_ = nullptr;  // the CURLM handle; kept opaque so callers need no curl header
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::thread::id owner_;
};

}  // namespace engine::http
