// SPDX-License-Identifier: MIT
// A client's frame logic while 50 other players walk: one observing client,
// 50 walking clients and their server, each a runtime of its own with the
// program's player template, over the in-memory network. Every frame the
// walkers move their bodies along circles (BodySync sends them at 20 Hz)
// and the server relays them; the time measured is the observer's whole
// frame step (receiving, interpolating and placing 50 bodies, and the rest of
// its frame logic), drawing excluded.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/net/InMemoryTransport.h"
#include "engine/replication/BodySync.h"
#include "scenes/MainScene.h"
#include "src/multiplayer/VelmaraNetworkManager.h"

namespace {

using Velmara3D::Multiplayer::VelmaraNetworkManager;

struct Peer {
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    VelmaraNetworkManager* net = nullptr;
    explicit Peer(const std::shared_ptr<engine::net::InMemoryNetwork>& network) {
        Velmara3D::Scenes::RegisterPlayerTemplate(*rt);
        net = rt->CreateObject("NetworkManager")->AddComponent<VelmaraNetworkManager>();
        net->transportFactory = [network] { return std::make_unique<engine::net::InMemoryTransport>(network); };
        net->playerTemplate = Velmara3D::Scenes::kPlayerTemplate;
        net->RegisterSpawnable(Velmara3D::Scenes::kPlayerTemplate);
        net->networkAddress = "server";
        net->maxConnections = 100;
    }
};

void Walk(Peer& p, int index, double t) {
    for (auto* body : p.rt->FindObjectsOfType<engine::net::BodySync>()) {
        if (!body->isOwned()) continue;
        const float a = static_cast<float>(t) * 1.4f / 8.0f + index * 0.7f;
        body->transform().SetLocalPosition({index * 2.0f - 50 + 8 * std::cos(a), 0, 8 * std::sin(a)});
        body->transform().SetLocalEulerAngles({0, -a * 57.29578f, 0});
    }
}

void ClientFrameWith50RemotePlayersMoving(benchmark::State& state) {
    const int walkers = static_cast<int>(state.range(0));
    auto network = engine::net::InMemoryNetwork::Create();
    Peer server(network);
    server.net->StartServer();
    std::vector<std::unique_ptr<Peer>> others;
    for (int i = 0; i < walkers; ++i) {
        others.push_back(std::make_unique<Peer>(network));
        others.back()->net->StartClient();
    }
    Peer observer(network);
    observer.net->StartClient();
    constexpr double dt = 1.0 / 60;
    double t = 0;
    auto step = [&](bool timed) {
        t += dt;
        for (int i = 0; i < walkers; ++i) Walk(*others[i], i, t);
        server.rt->Step(dt);
        for (auto& o : others) o->rt->Step(dt);
        auto start = std::chrono::steady_clock::now();
        observer.rt->Step(dt);
        return timed ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() : 0.0;
    };
    for (int i = 0; i < 120; ++i) step(false);  // everyone joins and starts walking
    size_t remote = 0;
    for (auto* body : observer.rt->FindObjectsOfType<engine::net::BodySync>()) remote += !body->isOwned();
    for (auto _ : state) state.SetIterationTime(step(true));
    state.counters["remote bodies"] = static_cast<double>(remote);
}

BENCHMARK(ClientFrameWith50RemotePlayersMoving)->Arg(50)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
