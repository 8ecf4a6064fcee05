// SPDX-License-Identifier: MIT
// The drone's shared values between peers over the in-memory network: the
// owner's rotor power and light state reach every peer through the server,
// which bounds them; other peers never run the owner's work.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/net/InMemoryTransport.h"
#include "engine/replication/NetworkManager.h"
#include "engine/physics/SphereCollider.h"
#include "src/drone/DroneLights.h"
#include "src/drone/MotorCrash.h"
#include "tests/drone/DroneRig.h"

namespace {

using namespace Tolvik::VavodIdudazore;
using namespace engine::net;

// Runs several peers in one process, each with a runtime of its own, joined only by a shared
// in-memory network. A peer registers the same drone template as the others, so a component has
// the same index everywhere and a call can address it by number. The fixture starts a server and
// two clients, lets them connect and spawn, and keeps the network id of the owner's drone; tests
// then change the owner's copy or send raw calls, step all peers, and read the result on the
// others.
struct Peer {
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    NetworkManager* manager = nullptr;
    explicit Peer(std::shared_ptr<InMemoryNetwork> net) {
        rt->RegisterTemplate("drone", [](engine::Object& o) {
            o.AddComponent<NetworkIdentity>();
            auto body = std::make_shared<IntegratedDroneBody>();
            body->transform = &o.transform();
            AddDroneFlight(o, DroneTuning{}, body);
        });
        manager = rt->CreateObject("NetworkManager")->AddComponent<NetworkManager>();
        // The factory holds its own share of the network, so the network lives at least as long as
        // any manager that may still open a transport on it.
        manager->transportFactory = [net] { return std::make_unique<InMemoryTransport>(net); };
        manager->playerTemplate = "drone";
        manager->RegisterSpawnable("drone");
        manager->networkAddress = "server";
    }
    // Gives empty parts when this peer has no drone with that id, so a caller has to be sure the
    // drone has spawned before it uses them; SetUp does so for the other client.
    DroneFlightParts Drone(uint32_t netId) const {
        for (auto* id : rt->FindObjectsOfType<NetworkIdentity>())
            if (id->netId() == netId) return FindDroneFlight(id->object());
        return {};
    }
    // Returns 0 when this peer has no player of its own, which SetUp treats as a failed spawn.
    uint32_t Mine() const {
        for (auto* id : rt->FindObjectsOfType<NetworkIdentity>())
            if (id->isLocalPlayer()) return id->netId();
        return 0;
    }
};

class DroneSyncTest : public ::testing::Test {
  protected:
    std::shared_ptr<InMemoryNetwork> net = InMemoryNetwork::Create();
    // Peers are held by pointer so that server, owner and other stay valid when a later Add makes
    // the vector grow.
    std::vector<std::unique_ptr<Peer>> peers;
    Peer* server = nullptr;
    Peer* owner = nullptr;
    Peer* other = nullptr;
    uint32_t id = 0;

    void SetUp() override {
        server = &Add();
        ASSERT_TRUE(server->manager->StartServer().ok());
        owner = &Add();
        ASSERT_TRUE(owner->manager->StartClient().ok());
        other = &Add();
        ASSERT_TRUE(other->manager->StartClient().ok());
        // Connecting and spawning take several exchanges, so the peers get eight rounds before the
        // ids are read.
        Frames(8);
        id = owner->Mine();
        ASSERT_NE(id, 0u);
        ASSERT_NE(other->Drone(id).controller, nullptr);
    }
    Peer& Add() {
        peers.push_back(std::make_unique<Peer>(net));
        return *peers.back();
    }
    // Steps the peers in turn, server first, so a message may need more than one round to go from
    // a client through the server to another client.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            for (auto& p : peers) p->rt->Step(0.02);
    }
    // Writes the call straight to the connection and so passes by whatever the component does
    // before sending. The target is always the owner's drone; only the sender changes.
    void SendAs(Peer& from, uint8_t component, uint16_t call, std::vector<uint8_t> args) {
        from.manager->clientConnection()->Send(CallMessage{id, component, call, std::move(args)}, Channel::Reliable);
    }
};

TEST_F(DroneSyncTest, TheOwnersRotorPowerAndLightsReachEveryPeer) {
    DroneFlightParts mine = owner->Drone(id);
    mine.controller->takeOffHeld = true;  // unlock: idle power, flying lights
    Frames(120);
    mine.controller->takeOffHeld = false;
    mine.controller->throttle = 0.5f;  // neither take off nor lock again
    // These 150 frames are 3 seconds. With a tenth of the gap closed per 0.02 s, about 0.9^150, or
    // 1e-7, of it is left, well inside the tolerance of 1e-5 used below.
    Frames(150);  // the idle power has settled through the rotors' lag
    ASSERT_EQ(mine.controller->aircraftState, DroneController::AircraftState::Idle);
    for (Peer* p : {server, other}) {
        DroneFlightParts seen = p->Drone(id);
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(*seen.rotors[i]->syncedPower, mine.rotors[i]->applyPower, 1e-5f);
        EXPECT_GT(*seen.rotors[0]->syncedPower, 0.02f);
        EXPECT_EQ(seen.rotors[0]->applyPower, 0) << "a copy that is not the owner's runs no rotor";
        EXPECT_EQ(*seen.lights->lightState, DroneLights::LightState::UsingGps);
    }
}

TEST_F(DroneSyncTest, TheServerBoundsWhatTheOwnerSends) {
    DroneFlightParts seen = server->Drone(id);
    const uint8_t rotor = seen.rotors[1]->componentIndex();
    const uint8_t lights = seen.lights->componentIndex();
    struct Sent {
        float power;
        float stored;
    };
    // Each stored value differs from the one before it, 0.4, 0, 1, 0, so a call that got lost
    // would show as a stale value.
    for (const Sent s : {Sent{0.4f, 0.4f}, Sent{std::numeric_limits<float>::quiet_NaN(), 0}, Sent{7, 1},
                         Sent{-std::numeric_limits<float>::infinity(), 0}}) {
        RecordWriter w;
        WriteFields(w, s.power);
        SendAs(*owner, rotor, Rotor::kCmdSetSyncedPower.info.id(), w.Take());
        Frames(3);
        EXPECT_EQ(*seen.rotors[1]->syncedPower, s.stored);
        EXPECT_EQ(*other->Drone(id).rotors[1]->syncedPower, s.stored);
    }

    engine::ScopedLogCapture logs;
    RecordWriter w;
    WriteFields(w, static_cast<DroneLights::LightState>(9));
    SendAs(*owner, lights, DroneLights::kCmdSetLightState.info.id(), w.Take());
    Frames(3);
    EXPECT_TRUE(logs.Contains("refused light state 9"));
    // A bad light state is refused outright, not moved to the nearest valid one as rotor power is,
    // so the stored state has to remain a valid one.
    EXPECT_TRUE(DroneLights::ValidState(*seen.lights->lightState));

    // Only the owner may set them.
    RecordWriter p;
    // 0.9 lies within the allowed range, so only the check on the sender can keep it out.
    WriteFields(p, 0.9f);
    SendAs(*other, rotor, Rotor::kCmdSetSyncedPower.info.id(), p.Take());
    Frames(3);
    EXPECT_NE(*seen.rotors[1]->syncedPower, 0.9f);
}

// All three angles are set, so a peer that copied only position and yaw would fail. A roll of 350
// is the same turn as -10, and the rotations are compared by the angle between them, where that
// makes no difference.
TEST_F(DroneSyncTest, OtherPeersSeeTheDroneWhereTheOwnerFliesItTiltIncluded) {
    const engine::Quaternion tilted = engine::Quaternion::Euler(12, 45, 350);
    owner->Drone(id).body->SetPose({3, 118, -2}, tilted);
    Frames(30);
    for (Peer* p : {server, other}) {
        engine::Transform& seen = p->Drone(id).controller->transform();
        EXPECT_LT(engine::Vector3::Distance(seen.position(), {3, 118, -2}), 1e-3f);
        EXPECT_LT(engine::Quaternion::Angle(seen.rotation(), tilted), 0.05f);
    }
}

TEST_F(DroneSyncTest, AReplicaIsKinematicAndRunsNoControllers) {
    DroneFlightParts seen = other->Drone(id);
    MakeDroneReplica(*seen.controller->gameObject());
    EXPECT_FALSE(seen.controller->enabled());
    EXPECT_FALSE(seen.advanced->enabled());
    EXPECT_FALSE(seen.randomForce->enabled());
    // A touch on another peer's copy never crashes the owner's rotor.
    engine::Object* wall = other->rt->CreateObject("Wall");
    // The same kind of touch crashes a rotor in the guard's own test on a drone that is not
    // networked; here it has to be ignored, because only the owner decides about its rotors.
    seen.crashes[0]->OnTriggerEnter(*wall->AddComponent<engine::physics::SphereCollider>());
    EXPECT_FALSE(seen.rotors[0]->crash);
}

}  // namespace
