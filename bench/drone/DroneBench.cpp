// SPDX-License-Identifier: MIT
// The drone's flight code per fixed step, and what a flying drone sends.
//
// FlightStep/N: N drones hovering in flight with gusts and barometer noise,
// each with every flight part; one iteration is one runtime frame of one
// fixed step. "Integrator" flies them on the deterministic body (the flight
// code alone); "Bullet" on the physics world (flight code plus the world's
// step), as in the program.
//
// DroneTraffic: a server, the owner and one watcher over the in-memory
// network at 60 frames a second; the owner unlocks, takes off and flies
// forward and up. Counters: the owner's bytes per second to the server and
// the server's bytes per second to the watcher for that drone, over 10 s of
// flight.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/net/InMemoryTransport.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/replication/BodySync.h"
#include "engine/replication/NetworkManager.h"
#include "src/drone/DroneController.h"
#include "src/drone/DroneFlight.h"
#include "src/drone/DroneSensor.h"
#include "src/drone/IntegratedDroneBody.h"
#include "src/drone/RandomForce.h"

namespace {

using namespace Tolvik::VavodIdudazore;
using State = DroneController::AircraftState;

constexpr double kFixedStep = 0.02;

// Puts a drone in flight at `p` without the unlock and take-off wait.
void InFlightAt(DroneFlightParts& parts, engine::Vector3 p, uint32_t seed) {
    parts.sensor->seed = seed;
    parts.randomForce->seed = seed + 1;
    parts.controller->PlaceAt(p, engine::Quaternion::Identity());
    parts.controller->home = p;
    parts.controller->aircraftState = State::InFlight;
}

struct Fleet {
    engine::Runtime rt;
    std::vector<DroneFlightParts> drones;

    Fleet(int count, bool bullet) {
        rt.time().fixedDeltaTime = kFixedStep;
        const DroneTuning tuning;
        std::shared_ptr<IntegratedBodySystem> system;
        if (bullet) {
            engine::physics::CreatePhysicsWorld(rt, *rt.activeScene());
        } else {
            system = std::make_shared<IntegratedBodySystem>();
            rt.AddSystem(system);
        }
        for (int i = 0; i < count; ++i) {
            engine::Object* o = rt.CreateObject("Drone");
            std::shared_ptr<DroneBody> body;
            if (!bullet) {
                auto b = std::make_shared<IntegratedDroneBody>();
                b->mass = tuning.mass;
                b->inertia = IntegratedDroneBody::BoxInertia(tuning.mass, tuning.bodySize);
                b->drag = tuning.drag;
                b->angularDrag = tuning.angularDrag;
                b->hasGround = false;
                b->transform = &o->transform();
                system->Add(b);
                body = b;
            }
            DroneFlightParts parts = AddDroneFlight(*o, tuning, body);
            if (parts.rigidbody) parts.rigidbody->SetUseGravity(true);
            // 3 m apart, 20 m up, so the drones never meet.
            InFlightAt(parts, {static_cast<float>(i % 10) * 3, 20, static_cast<float>(i / 10) * 3},
                       static_cast<uint32_t>(i + 1));
            drones.push_back(parts);
        }
        for (int i = 0; i < 100; ++i) rt.Step(kFixedStep);  // settle into the hover
    }
};

void FlightStep(benchmark::State& state, bool bullet) {
    Fleet fleet(static_cast<int>(state.range(0)), bullet);
    for (auto _ : state) fleet.rt.Step(kFixedStep);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    int flying = 0;
    for (auto& d : fleet.drones) flying += d.controller->aircraftState == State::InFlight;
    state.counters["flying"] = flying;
}

void BM_FlightStepIntegrator(benchmark::State& state) { FlightStep(state, false); }
void BM_FlightStepBullet(benchmark::State& state) { FlightStep(state, true); }
BENCHMARK(BM_FlightStepIntegrator)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlightStepBullet)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

// ------------------------------------------------------------------ traffic

// Counts the bytes a peer's transport queues.
class CountingTransport final : public engine::net::Transport {
  public:
    CountingTransport(std::shared_ptr<engine::net::InMemoryNetwork> net, size_t* bytes)
        : inner_(std::move(net)), bytes_(bytes) {}
    engine::net::StartResult Listen(std::string_view a, uint16_t p, size_t m) override { return inner_.Listen(a, p, m); }
    engine::net::StartResult Connect(std::string_view a, uint16_t p) override { return inner_.Connect(a, p); }
    bool Send(engine::net::ConnectionId c, engine::net::Channel ch, std::span<const uint8_t> b) override {
        if (counted_ == 0 || c == counted_) *bytes_ += b.size();
        return inner_.Send(c, ch, b);
    }
    void Disconnect(engine::net::ConnectionId c) override { inner_.Disconnect(c); }
    bool Poll(engine::net::TransportEvent& e) override { return inner_.Poll(e); }
    void Flush() override { inner_.Flush(); }
    uint16_t BoundPort() const override { return inner_.BoundPort(); }
    void Shutdown() override { inner_.Shutdown(); }
    bool IsActive() const override { return inner_.IsActive(); }
    // Server: count only what goes to this connection (0: everything).
    engine::net::ConnectionId counted_ = 0;

  private:
    engine::net::InMemoryTransport inner_;
    size_t* bytes_;
};

struct Peer {
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    engine::net::NetworkManager* manager = nullptr;
    size_t bytes = 0;
    CountingTransport* transport = nullptr;
    explicit Peer(std::shared_ptr<engine::net::InMemoryNetwork> net) {
        rt->time().fixedDeltaTime = kFixedStep;
        auto system = std::make_shared<IntegratedBodySystem>();
        rt->AddSystem(system);
        rt->RegisterTemplate("drone", [system](engine::Object& o) {
            o.AddComponent<engine::net::NetworkIdentity>();
            auto body = std::make_shared<IntegratedDroneBody>();
            const DroneTuning t;
            body->mass = t.mass;
            body->inertia = IntegratedDroneBody::BoxInertia(t.mass, t.bodySize);
            body->drag = t.drag;
            body->transform = &o.transform();
            system->Add(body);
            AddDroneFlight(o, t, body);
            o.AddComponent<engine::net::BodySync>()->fullRotation = true;
        });
        manager = rt->CreateObject("NetworkManager")->AddComponent<engine::net::NetworkManager>();
        manager->transportFactory = [this, net] {
            auto t = std::make_unique<CountingTransport>(net, &bytes);
            transport = t.get();
            return t;
        };
        manager->playerTemplate = "drone";
        manager->RegisterSpawnable("drone");
        manager->networkAddress = "server";
    }
    DroneController* Mine() const {
        for (auto* id : rt->FindObjectsOfType<engine::net::NetworkIdentity>())
            if (id->isLocalPlayer()) return id->GetComponent<DroneController>();
        return nullptr;
    }
};

void BM_DroneTraffic(benchmark::State& state) {
    for (auto _ : state) {
        auto net = engine::net::InMemoryNetwork::Create();
        Peer server(net), owner(net), watcher(net);
        server.manager->StartServer();
        owner.manager->StartClient();
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i)
                for (Peer* p : {&server, &owner, &watcher}) p->rt->Step(1.0 / 60);
        };
        frames(10);
        watcher.manager->StartClient();
        frames(10);
        DroneController* c = owner.Mine();
        // The watcher's connection on the server is the newest one.
        engine::net::ConnectionId watcherId = 0;
        for (auto* conn : server.manager->serverConnections()) watcherId = std::max(watcherId, conn->connectionId());
        server.transport->counted_ = watcherId;
        c->takeOffHeld = true;
        frames(130);
        c->takeOffHeld = false;
        c->throttle = 1;
        frames(70);
        c->throttle = 0.5f;
        c->verticalAxis = 0.7f;
        c->rudder = 0.3f;
        owner.bytes = server.bytes = 0;
        frames(600);
        state.counters["owner_Bps"] = static_cast<double>(owner.bytes) / 10.0;
        state.counters["relay_Bps"] = static_cast<double>(server.bytes) / 10.0;
        state.counters["flying"] = c->aircraftState == State::InFlight;
    }
}
BENCHMARK(BM_DroneTraffic)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
