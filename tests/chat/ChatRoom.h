// SPDX-License-Identifier: MIT
#pragma once
// A room of peers over the in-memory network, each with its own runtime, its
// network manager and authenticator, and the game server's object (game
// server manager, command manager, chat). The first peer is the server; a
// host peer is server and client at once.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/env/SkyTimeWeather.h"
#include "engine/net/InMemoryTransport.h"
#include "engine/replication/NetworkIdentity.h"
#include "src/multiplayer/ChatManager.h"
#include "src/multiplayer/GameServerManager.h"
#include "src/multiplayer/ServerCommandManager.h"
#include "src/multiplayer/VelmaraNetworkAuthenticator.h"
#include "src/multiplayer/VelmaraNetworkManager.h"

namespace chattest {

using Velmara3D::AccountManagement::UserAccount;
using namespace Velmara3D::Multiplayer;
using namespace Velmara3D::Multiplayer::TextChat;
using namespace Velmara3D::Multiplayer::GameServerManagement;

// Builds a whole chat session inside one test process: ChatRoom owns a shared in-memory network
// and the peers on it, and Frames steps their runtimes one after another. StartServer must come
// before Join, because Join reads the port of the first peer. A chat line sent through one peer's
// ChatManager crosses the network as frames run and ends up in the received list of the peers that
// get it. The scene id is the same on each peer, so the separately built server objects carry one
// network identity.
inline constexpr uint64_t kRoomSceneId = 0x436861745465737;

struct Peer {
    // Declared first and so destroyed last; the raw pointers below refer to components created in
    // this runtime.
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    VelmaraNetworkManager* net = nullptr;
    GameServerManager* server = nullptr;
    ServerCommandManager* commands = nullptr;
    ChatManager* chat = nullptr;
    engine::env::SkyTimeWeather sky;
    std::optional<UserAccount> account;
    std::vector<ChatMessage> received;  // what OnReceiveMessage raised
    // Declared last, so the subscription goes first on destruction, while received and chat still
    // exist.
    engine::SubscriptionBag subs;

    // The hooks set here capture this, so a Peer must stay at one address; ChatRoom holds peers by
    // unique_ptr for that reason. They read account when called, which lets it be filled in after
    // construction.
    explicit Peer(std::shared_ptr<engine::net::InMemoryNetwork> network) {
        rt->RegisterTemplate("player", [](engine::Object& o) { o.AddComponent<engine::net::NetworkIdentity>(); });
        engine::Object* n = rt->CreateObject("Network");
        auto* auth = n->AddComponent<VelmaraNetworkAuthenticator>();
        net = n->AddComponent<VelmaraNetworkManager>();
        net->transportFactory = [network] { return std::make_unique<engine::net::InMemoryTransport>(network); };
        net->playerTemplate = "player";
        net->RegisterSpawnable("player");
        net->networkPort = 0;
        auth->localAccount = [this] { return account; };
        engine::Object* g = rt->CreateObject("GameServerManager");
        g->AddComponent<engine::net::NetworkIdentity>()->sceneId = kRoomSceneId;
        server = g->AddComponent<GameServerManager>();
        server->networkManager = net;
        commands = g->AddComponent<ServerCommandManager>();
        commands->_gameServerManager = server;
        commands->environmentManager = [this] { return &sky; };
        commands->signedInUserId = [this] { return account ? account->userId : std::string(); };
        chat = g->AddComponent<ChatManager>();
        chat->networkManager = net;
        chat->serverCommandManager = commands;
        chat->signedInUserId = [this] { return account ? account->userId : std::string(); };
        subs += chat->OnReceiveMessage.Subscribe([this](const ChatMessage& m) { received.push_back(m); });
    }
};

class ChatRoom {
  public:
    std::shared_ptr<engine::net::InMemoryNetwork> network = engine::net::InMemoryNetwork::Create();
    std::vector<std::unique_ptr<Peer>> peers;

    // The peers go before the static account table is cleared, and the clearing keeps accounts of
    // one test from showing up in the next.
    ~ChatRoom() {
        peers.clear();
        VelmaraNetworkAuthenticator::UserAccounts.clear();
    }
    // The account is set before the start, since the authenticator asks for it through
    // localAccount. The returned reference survives later joins: the vector may move its pointers,
    // but not the peers.
    Peer& StartServer(bool host = false, std::optional<UserAccount> account = std::nullopt) {
        peers.push_back(std::make_unique<Peer>(network));
        Peer& s = *peers.back();
        s.account = std::move(account);
        if (host)
            s.net->StartHost();
        else
            s.net->StartServer();
        Frames(2);
        return s;
    }
    Peer& Join(std::optional<UserAccount> account) {
        peers.push_back(std::make_unique<Peer>(network));
        Peer& c = *peers.back();
        c.account = std::move(account);
        c.net->networkAddress = "localhost";
        // Peers are built with port 0, so the number to dial is known only from the running
        // server.
        c.net->networkPort = peers.front()->net->boundPort();
        c.net->StartClient();
        Frames(10);
        return c;
    }
    // Frames of 1/60 s for every peer.
    void Frames(int n) {
        // Within one frame the peers step in the order they were added, the server first.
        for (int i = 0; i < n; ++i)
            for (auto& p : peers) p->rt->Step(1.0 / 60);
    }
    // The extra frame makes up for the truncation: 0.5 s gives 31 frames, not 30.
    void Seconds(double s) { Frames(static_cast<int>(s * 60) + 1); }
};

inline UserAccount Account(const std::string& name, const std::string& id) { return {name, id, ""}; }

}  // namespace chattest
