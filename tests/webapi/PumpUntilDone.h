// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <thread>

#include "engine/http/HttpClient.h"

namespace velmara_test {

// Polls the client the way the frame loop does, until the request is done.
// The deadline only keeps a broken test from hanging; no test asserts on time.
inline bool PumpUntilDone(engine::http::HttpClient& client,
                          const engine::http::HttpRequestHandle& handle,
                          std::chrono::seconds deadline = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!handle.IsDone() && std::chrono::steady_clock::now() < end) {
        client.Poll();
        if (!handle.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return handle.IsDone();
}

}  // namespace velmara_test
