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
// state. Redirects are followed (at most kMaxRedirects) only to http and
// https; libcurl drops the caller's "Authorization" header when a redirect
// leads to another host, port or scheme. Created with CreateCurlHttpClient.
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
    void Remove(Transfer* transfer);

    void* multi_ = nullptr;  // the CURLM handle; kept opaque so callers need no curl header
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::thread::id owner_;
};

}  // namespace engine::http
