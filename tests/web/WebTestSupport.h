// SPDX-License-Identifier: MIT
#pragma once
// Shared by the web and account tests: a runtime with the web API client on
// one object, its HttpSystem over a given HttpClient, and a settable token.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/web/HttpSystem.h"
#include "src/web/IUserTokenSource.h"
#include "src/web/ServerConnectionManager.h"

namespace velmara_test {

class FixedToken final : public Velmara3D::ServerConnection::IUserTokenSource {
  public:
    std::string token;
    std::string UserToken() const override { return token; }
};

// Steps frames (sleeping a little between them, so a real client's transfers
// move on) until `done` holds. The deadline only keeps a broken test from
// hanging; no test asserts on time.
inline bool StepUntil(engine::Runtime& runtime, const std::function<bool()>& done,
                      std::chrono::seconds deadline = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        runtime.Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

// A runtime whose HttpSystem owns `client`, with a ServerConnectionManager on
// the object "Web" whose base address is `root`.
struct WebRuntime {
    WebRuntime(std::unique_ptr<engine::http::HttpClient> client, std::string root) {
        Velmara3D::ServerConnection::HttpSystem::Install(runtime, std::move(client));
        engine::Object* web = runtime.CreateObject("Web");
        connection = web->AddComponent<Velmara3D::ServerConnection::ServerConnectionManager>();
        connection->rootServerPath = std::move(root);
    }
    engine::Runtime runtime;
    Velmara3D::ServerConnection::ServerConnectionManager* connection = nullptr;
};

}  // namespace velmara_test
