// SPDX-License-Identifier: MIT
#pragma once
// The runtime's web request client, polled once per frame at the Input stage
// so that answers reach step routines on the main thread. It owns the client;
// handles taken from it stay readable after it is gone (running requests end
// as cancelled). The program installs it with the libcurl client; tests
// install an InMemoryHttpClient or point the real one at a loopback server.
// Main thread only.

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/http/HttpClient.h"

namespace Velmara3D::ServerConnection {

class HttpSystem final : public engine::RuntimeSystem {
  public:
    explicit HttpSystem(std::unique_ptr<engine::http::HttpClient> client);

    engine::http::HttpClient& client() { return *client_; }
    void OnStage(engine::FrameStage stage, engine::Runtime& runtime) override;

    // Adds a system owning `client` to the runtime and returns it.
    static HttpSystem& Install(engine::Runtime& runtime,
                               std::unique_ptr<engine::http::HttpClient> client);
    // The runtime's system; installs one over libcurl when there is none yet.
    static HttpSystem& Of(engine::Runtime& runtime);

  private:
    std::unique_ptr<engine::http::HttpClient> client_;
};

}  // namespace Velmara3D::ServerConnection
