// SPDX-License-Identifier: MIT
#include "src/web/HttpSystem.h"

#include <utility>

namespace Velmara3D::ServerConnection {

// Ties a request client to the runtime's frame loop: Of finds the system or creates it on first
// use, and OnStage polls its client. A caller that wants another client must call Install before
// the first Of.
HttpSystem::HttpSystem(std::unique_ptr<engine::http::HttpClient> client)
    : client_(std::move(client)) {}

void HttpSystem::OnStage(engine::FrameStage stage, engine::Runtime& runtime) {
    if (stage == engine::FrameStage::Input) client_->Poll();
}

HttpSystem& HttpSystem::Install(engine::Runtime& runtime,
                                std::unique_ptr<engine::http::HttpClient> client) {
    auto system = std::make_shared<HttpSystem>(std::move(client));
    // Taken before the move below empties `system`; the runtime then keeps the object alive.
    HttpSystem& result = *system;
    runtime.AddSystem(std::move(system));
    return result;
}

HttpSystem& HttpSystem::Of(engine::Runtime& runtime) {
    if (HttpSystem* system = runtime.GetSystem<HttpSystem>()) return *system;
    return Install(runtime, engine::http::CreateCurlHttpClient());
}

}  // namespace Velmara3D::ServerConnection
