// SPDX-License-Identifier: MIT
// Switches over the in-memory network: a server and clients, each its own
// runtime with the same scene-placed door (same scene id on every peer).

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/net/InMemoryTransport.h"
#include "engine/replication/NetworkIdentity.h"
#include "engine/replication/NetworkManager.h"
#include "scenes/SiteProps.h"
#include "src/modes/Props/DoorStateController.h"
#include "src/modes/Props/FountainStateController.h"

using namespace engine;
using namespace engine::net;

namespace {

// Tests replicated switches by running several peers in one process, each with its own runtime,
// joined by a shared in-memory network. A Peer builds its door with the same scene id as the
// others, and ToggleFixture starts servers and clients and steps them together. A SetState on a
// client travels to the server, which accepts or refuses it, and the outcome comes back to the
// peers over the following frames. So a test has to run Frames between a request and its checks,
// and more of them when it waits for a leaf to swing. The last tests need no network and use a
// single runtime or none.
constexpr uint64_t kDoorSceneId = 0xD00A;
constexpr float kOpenYaw = -100;

struct Peer {
    // The raw pointers below refer to objects living in this runtime, so they are valid only as
    // long as it is.
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
    NetworkManager* manager = nullptr;
    DoorStateController* door = nullptr;
    Object* leaf = nullptr;

    Peer(std::shared_ptr<InMemoryNetwork> net, bool authorized) {
        rt->RegisterTemplate("player", [](Object& o) { o.AddComponent<NetworkIdentity>(); });
        Object* m = rt->CreateObject("NetworkManager");
        manager = m->AddComponent<NetworkManager>();
        manager->transportFactory = [net] { return std::make_unique<InMemoryTransport>(net); };
        manager->playerTemplate = "player";
        manager->RegisterSpawnable("player");
        manager->networkAddress = "server";
        manager->networkPort = 7777;
        Object* d = rt->CreateObject("Door");
        d->AddComponent<NetworkIdentity>()->sceneId = kDoorSceneId;
        door = d->AddComponent<DoorStateController>();
        door->authorized = authorized;
        leaf = Object::Create("Leaf 0", d);
        door->doors.emplace_back(leaf);
        door->closedStates.push_back({0, 0, 0});
        door->openStates.push_back({0, kOpenYaw, 0});
    }
    // The leaf's yaw in (-180, 180].
    float Yaw() const {
        // The engine reads angles in [0, 360), so an open leaf comes back as 260; taking off 360
        // gives -100, which can be compared with kOpenYaw.
        float y = leaf->transform().localRotation().EulerAngles().y;
        while (y > 180) y -= 360;
        while (y <= -180) y += 360;
        return y;
    }
};

struct ToggleFixture : ::testing::Test {
    std::shared_ptr<InMemoryNetwork> net = InMemoryNetwork::Create();
    // Peers are held by pointer so that the references AddPeer returns stay valid when the vector
    // grows as more peers join.
    std::vector<std::unique_ptr<Peer>> peers;
    Peer& AddPeer(bool authorized = true) {
        peers.push_back(std::make_unique<Peer>(net, authorized));
        return *peers.back();
    }
    // Steps the peers in the order they were added, one frame each. A request and its answer pass
    // through more than one peer, so a round trip needs several frames.
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i)
            for (auto& p : peers) p->rt->Step(dt);
    }
    Peer& Server() {
        Peer& s = AddPeer();
        EXPECT_TRUE(s.manager->StartServer().ok());
        return s;
    }
    Peer& Client(bool authorized = true) {
        Peer& c = AddPeer(authorized);
        EXPECT_TRUE(c.manager->StartClient().ok());
        // The frames let the join finish, so the caller gets a client whose door can already be
        // used. They step the other peers too, which moves any swing in progress forward.
        Frames(6);
        return c;
    }
};

TEST_F(ToggleFixture, AClientOpensTheDoorForEveryPeerAndForOneWhoJoinsLater) {
    Peer& server = Server();
    Peer& a = Client();
    Peer& b = Client();
    ASSERT_TRUE(a.door->isOwned() == false);
    EXPECT_TRUE(a.door->SetState(true)) << "no ownership is needed";
    Frames(150);  // two and a half seconds: the doors have swung
    for (Peer* p : {&server, &a, &b}) {
        EXPECT_TRUE(*p->door->isOn);
        EXPECT_NEAR(p->Yaw(), kOpenYaw, 0.5f);
    }
    Peer& late = Client();
    EXPECT_TRUE(*late.door->isOn) << "the state arrives with the spawn";
    Frames(150);
    EXPECT_NEAR(late.Yaw(), kOpenYaw, 0.5f);
}

TEST_F(ToggleFixture, TwoPressesThatCrossFlipTheStateOnce) {
    Peer& server = Server();
    Peer& a = Client();
    Peer& b = Client();
    int changes = 0;
    auto sub = server.door->isOn.onChanged.Subscribe([&](const bool&, const bool&) { ++changes; });
    // Neither has seen the other's change: both send the inverse of "off".
    a.door->SetState(!*a.door->isOn);
    // Both clients still read "off", so both requests carry the value true and not an order to
    // flip. The second one finds the state already true, which is why the server counts one
    // change.
    b.door->SetState(!*b.door->isOn);
    Frames(10);
    EXPECT_EQ(changes, 1);
    for (Peer* p : {&server, &a, &b}) EXPECT_TRUE(*p->door->isOn);
}

TEST_F(ToggleFixture, TheServerRefusesAnUnauthorizedSwitchWhateverTheClientSends) {
    // Built with AddPeer because Server() makes an authorized door. The refusal under test depends
    // on the server's flag, as the client's own flag is true.
    Peer& server = AddPeer(false);
    ASSERT_TRUE(server.manager->StartServer().ok());
    Peer& a = Client(true);  // a client that thinks otherwise still asks
    a.door->SetState(true);
    Frames(10);
    EXPECT_FALSE(*server.door->isOn);
    EXPECT_FALSE(*a.door->isOn);
}

TEST_F(ToggleFixture, DoorSwingsBackFromWhereItIsWhenClosedHalfway) {
    Peer& server = Server();
    server.door->isOn = true;
    Frames(6);  // about a tenth of the way
    // Kept as the reference for the reversal; the bounds below make sure the door is really under
    // way and still less than half open.
    const float part = server.door->_currentState;
    EXPECT_GT(part, 0.0f);
    EXPECT_LT(part, 0.5f);
    server.door->isOn = false;
    server.rt->Step(1.0 / 60);
    // Allows a small overshoot of 0.05 in the single frame since the reversal. As part is below
    // 0.5, a door that restarted from the fully open end would be far above this limit.
    EXPECT_LT(server.door->_currentState, part + 0.05f) << "no jump to either end";
    Frames(120);
    EXPECT_NEAR(server.door->_currentState, 0.0f, 1e-3f);
    EXPECT_NEAR(server.Yaw(), 0.0f, 0.5f);
}

TEST(DoorStateController, AStateListShorterThanTheLeavesIsRefusedNamingTheDoor) {
    Runtime rt;
    ScopedLogCapture log;
    Object* d = rt.CreateObject("Door canteen");
    auto* door = d->AddComponent<DoorStateController>();
    for (const char* name : {"Leaf 0", "Leaf 1"}) door->doors.emplace_back(Object::Create(name, d));
    door->closedStates = {{0, 0, 0}, {0, 0, 0}};
    door->openStates = {{0, kOpenYaw, 0}};  // the second leaf has no open angle
    door->isOn = true;
    rt.StepFrames(30, 1.0 / 60);
    // A count of 1 after 30 frames shows that the refusal is logged once and not on each frame.
    // The message gives the door's name and all three counts, so a wrong setup can be found in the
    // scene.
    EXPECT_EQ(log.Count("door \"Door canteen\" has 2 leaves but 2 closed and 1 open states"), 1);
    for (Object* leaf : d->children())
        EXPECT_NEAR(leaf->transform().localRotation().EulerAngles().y, 0.0f, 1e-3f) << "no leaf moves";
}

TEST(FountainStateController, WaterIsActiveExactlyWhileOn) {
    Runtime rt;
    Object* f = rt.CreateObject("Fountain");
    auto* c = f->AddComponent<FountainStateController>();
    Object* water = Object::Create("Water", f);
    c->fountainObject = water;
    // Nothing has set isOn yet, so this frame shows that the off state is applied from the start
    // and not only after a first change.
    rt.Step(1.0 / 60);
    EXPECT_FALSE(water->activeSelf());
    c->isOn = true;
    rt.Step(1.0 / 60);
    EXPECT_TRUE(water->activeSelf());
}

// Peers match scene objects by id, so the value must depend on the name alone. The pinned number
// makes a change to the hash or its prefix fail here, since peers using different formulas would
// no longer agree on an object.
TEST(SiteToggleSceneId, IsStableDistinctAndNeverZero) {
    using Velmara3D::Scenes::SiteToggleSceneId;
    EXPECT_EQ(SiteToggleSceneId("canteen-door"), SiteToggleSceneId("canteen-door"));
    // FNV-1a of "site-toggle:canteen-door": every process, on every peer, finds the same object.
    EXPECT_EQ(SiteToggleSceneId("canteen-door"), 0x6b6e48b093d0aa98u);
    EXPECT_NE(SiteToggleSceneId("canteen-door"), SiteToggleSceneId("garden-fountain"));
    EXPECT_NE(SiteToggleSceneId(""), 0u);
}

}  // namespace
