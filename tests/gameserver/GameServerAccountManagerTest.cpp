// SPDX-License-Identifier: MIT
// The game server's account record over the in-memory network: a server and
// a client, each its own runtime.
#include "src/multiplayer/GameServerAccountManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/InMemoryNetwork.h"
#include "engine/net/InMemoryTransport.h"
#include "engine/replication/NetworkIdentity.h"
#include "src/multiplayer/VelmaraNetworkManager.h"

namespace Velmara3D::AccountManagement {
namespace {

// Runs a server and a client in one process over a shared in-memory network, and follows an
// account from a client's command into the server's record. Peer builds both sides alike, so each
// knows the same spawn template and holds its own copy of the same scene object. The test starts
// the server, then the client, and steps both runtimes in turn so that messages can cross. It
// first tries the command on the unowned scene object, then on an object the server spawned for
// that client, and reads the result from the server's instance.
constexpr const char* kOwnedTemplate = "owned accounts";

// Both sides use the same setup; what makes one the server is the later StartServer or StartClient
// call.
struct Peer {
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    Multiplayer::VelmaraNetworkManager* net = nullptr;
    GameServerAccountManager* sceneCopy = nullptr;

    explicit Peer(const std::shared_ptr<engine::net::InMemoryNetwork>& network) {
        // Registered on both peers under one name: the server instantiates it directly, and the
        // client needs it to build its own copy when the spawn arrives.
        rt->RegisterTemplate(kOwnedTemplate, [](engine::Object& o) {
            o.AddComponent<engine::net::NetworkIdentity>();
            o.AddComponent<GameServerAccountManager>();
        });
        net = rt->CreateObject("NetworkManager")->AddComponent<Multiplayer::VelmaraNetworkManager>();
        // The shared pointer is captured by value, so the network lives as long as a factory can
        // still use it, and both peers' transports meet on it.
        net->transportFactory = [network] {
            return std::make_unique<engine::net::InMemoryTransport>(network);
        };
        net->autoCreatePlayer = false;
        net->networkAddress = "server";
        net->RegisterSpawnable(kOwnedTemplate);
        engine::Object* obj = rt->CreateObject("GameServerAccountManager");
        // The same scene id on both peers is what pairs the two separately created objects as one
        // networked object.
        obj->AddComponent<engine::net::NetworkIdentity>()->sceneId =
            kGameServerAccountManagerSceneId;
        sceneCopy = obj->AddComponent<GameServerAccountManager>();
        sceneCopy->networkManager = net;
    }
};

// The command appends the account with the connection that sent it; only an
// owner may send it, and the scene's copy is owned by nobody.
TEST(GameServerAccountManagerTest, TheServerRecordsAnOwnersAccountWithItsConnection) {
    auto network = engine::net::InMemoryNetwork::Create();
    Peer server(network), client(network);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            server.rt->Step(1.0 / 60);
            client.rt->Step(1.0 / 60);
        }
    };
    ASSERT_TRUE(server.net->StartServer().ok());
    ASSERT_TRUE(client.net->StartClient().ok());
    frames(6);
    ASSERT_TRUE(client.sceneCopy->isClient());
    ASSERT_EQ(server.net->serverConnections().size(), 1u);
    engine::net::NetworkConnection* conn = server.net->serverConnections()[0];

    engine::ScopedLogCapture log;
    EXPECT_FALSE(client.sceneCopy->AddUserInfo(UserAccount{"Alice", "1001", ""}));
    EXPECT_TRUE(log.Contains("needs an object this client owns"));

    engine::Object* owned = server.rt->Instantiate(kOwnedTemplate);
    ASSERT_TRUE(server.net->Spawn(owned, conn));
    frames(3);
    GameServerAccountManager* mine = nullptr;
    // The client now holds two managers, the scene's copy and the spawned one; ownership tells
    // them apart.
    for (auto* m : client.rt->FindObjectsOfType<GameServerAccountManager>())
        if (m->isOwned()) mine = m;
    ASSERT_TRUE(mine);
    EXPECT_TRUE(mine->AddUserInfo(UserAccount{"Alice", "1001", ""}));
    EXPECT_TRUE(mine->AddUserInfo(std::nullopt));  // a visitor
    frames(3);
    auto* record = owned->GetComponent<GameServerAccountManager>();
    ASSERT_EQ(record->userAccounts.size(), 2u);
    ASSERT_TRUE(record->userAccounts[0].userAccount);
    EXPECT_EQ(record->userAccounts[0].userAccount->userName, "Alice");
    EXPECT_EQ(record->userAccounts[0].Connection, conn->connectionId());
    EXPECT_FALSE(record->userAccounts[1].userAccount);
    // The refused call left nothing behind, and the accepted ones went to the owned object's
    // record alone.
    EXPECT_TRUE(server.sceneCopy->userAccounts.empty());
}

}  // namespace
}  // namespace Velmara3D::AccountManagement
