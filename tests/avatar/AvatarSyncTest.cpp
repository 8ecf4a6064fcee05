// SPDX-License-Identifier: MIT
// The avatar state over the in-memory network: the owner's choice reaches
// the server, the other peers and a late joiner; nobody else can set it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/net/InMemoryTransport.h"
#include "engine/replication/NetworkIdentity.h"
#include "engine/replication/NetworkManager.h"
#include "src/modes/Avatar/AvatarSync.h"

using namespace engine;
using namespace engine::net;
using Velmara3D::Modes::PersonViewMode::AvatarSync;
using Velmara3D::Modes::PersonViewMode::AvatarCustomization::AvatarStateInfo;

namespace {

// Runs several peers in one process, each with its own Runtime and NetworkManager, joined by a
// shared InMemoryNetwork. A Peer is neutral until the test calls StartServer or StartClient on its
// manager, and nothing moves between peers except while Frames steps them. Every peer registers
// the same player template, so each one can build the bodies that are spawned. The test sets a
// choice on the owner's body, lets a second client join afterwards, and then tries to overwrite
// the first player's state from there.
struct Peer {
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
    NetworkManager* manager = nullptr;
    explicit Peer(std::shared_ptr<InMemoryNetwork> net) {
        rt->RegisterTemplate("player", [](Object& o) {
            o.AddComponent<NetworkIdentity>();
            o.AddComponent<AvatarSync>();
        });
        manager = rt->CreateObject("NetworkManager")->AddComponent<NetworkManager>();
        manager->transportFactory = [net] { return std::make_unique<InMemoryTransport>(net); };
        manager->playerTemplate = "player";
        manager->RegisterSpawnable("player");
        manager->networkAddress = "server";
        manager->networkPort = 7777;
    }
    // Gives null until this peer's own body has been spawned, so the test steps some frames and
    // asserts the result before using it.
    AvatarSync* Mine() const {
        for (auto* s : rt->FindObjectsOfType<AvatarSync>())
            if (s->isLocalPlayer()) return s;
        return nullptr;
    }
    AvatarSync* Other() const {
        for (auto* s : rt->FindObjectsOfType<AvatarSync>())
            if (!s->isLocalPlayer()) return s;
        return nullptr;
    }
};

struct AvatarSyncFixture : ::testing::Test {
    std::shared_ptr<InMemoryNetwork> net = InMemoryNetwork::Create();
    // Held by pointer so that the references Add returned earlier stay valid when the vector
    // grows.
    std::vector<std::unique_ptr<Peer>> peers;
    Peer& Add() {
        peers.push_back(std::make_unique<Peer>(net));
        return *peers.back();
    }
    // Steps the peers in the order they were added, once per frame. Six frames are 0.1 s of
    // simulated time, which leaves room for a message to go to the server and on to the others.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            for (auto& p : peers) p->rt->Step(1.0 / 60);
    }
};

TEST_F(AvatarSyncFixture, TheOwnersChoiceReachesEveryPeerAndALateJoiner) {
    Peer& server = Add();
    ASSERT_TRUE(server.manager->StartServer().ok());
    Peer& a = Add();
    ASSERT_TRUE(a.manager->StartClient().ok());
    Frames(6);
    ASSERT_NE(a.Mine(), nullptr);
    auto choice = std::make_shared<AvatarStateInfo>();
    choice->avatarIndex = 1;
    choice->customStates[1].hair = 1;
    a.Mine()->SetAvatarStateInfo(choice);
    Frames(6);
    // Joins after the choice has already gone round, so this peer can only learn it from the state
    // it is given on joining.
    Peer& b = Add();
    ASSERT_TRUE(b.manager->StartClient().ok());
    Frames(6);
    // Two bodies exist here, the joiner's own and the first player's. The pointer check also
    // passes over a body whose state is still null.
    AvatarSync* seen = nullptr;
    for (auto* s : b.rt->FindObjectsOfType<AvatarSync>())
        if (!s->isLocalPlayer() && *s->avatarStateInfo) seen = s;
    ASSERT_NE(seen, nullptr) << "the late joiner has the first player's state";
    EXPECT_EQ(**seen->avatarStateInfo, *choice);
    // The same object again is not sent again; a peer that does not own the
    // body cannot set it (the layer refuses the command).
    auto other = std::make_shared<AvatarStateInfo>();
    // Index 0 differs from the accepted 1, so a command that got through would show in the
    // server's copy.
    other->avatarIndex = 0;
    seen->SetAvatarStateInfo(other);
    Frames(6);
    for (auto* s : server.rt->FindObjectsOfType<AvatarSync>())
        if (*s->avatarStateInfo) EXPECT_EQ(**s->avatarStateInfo, *choice);
}

}  // namespace
