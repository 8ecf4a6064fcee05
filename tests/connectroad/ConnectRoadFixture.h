// SPDX-License-Identifier: MIT
#pragma once
// Peers in one process, each with its own runtime: the player under test (the
// interface hub, the network manager with its authenticator and the
// MultiplayerManager) and remote rooms (a real server, or a scripted one that
// answers every handshake with a fixed code or not at all), over the in-memory
// network or over ENet on loopback.
//
// Only the player has a hub and a MultiplayerManager, because both are reached
// through process-wide instances.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/EnetTransport.h"
#include "engine/net/InMemoryTransport.h"
#include "engine/replication/NetworkIdentity.h"
#include "src/multiplayer/MultiplayerManager.h"
#include "src/multiplayer/VelmaraNetworkAuthenticator.h"
#include "src/multiplayer/VelmaraNetworkManager.h"
#include "src/ui/InterfaceTemplates.h"
#include "src/ui/MessageBox.h"
#include "src/ui/UIInterfaceManager.h"

namespace connectroad_test {

using namespace engine;
using namespace engine::net;
using namespace Velmara3D;
using namespace Velmara3D::Multiplayer;
using Velmara3D::AccountManagement::UserAccount;

enum class Wire { InMemory, Enet };

inline void PrintTo(Wire w, std::ostream* os) { *os << (w == Wire::Enet ? "Enet" : "InMemory"); }

inline std::string WireName(const ::testing::TestParamInfo<Wire>& info) {
    return info.param == Wire::InMemory ? "InMemory" : "Enet";
}

// A room that answers every handshake request with `code` (none: never answers).
class ScriptedRoom {
  public:
    ScriptedRoom(std::unique_ptr<Transport> t, std::optional<uint8_t> code)
        : transport_(std::move(t)), code_(code) {
        EXPECT_TRUE(transport_->Listen("", 0, 8).ok());
    }
    uint16_t port() const { return transport_->BoundPort(); }
    void Pump() {
        TransportEvent e;
        while (transport_->Poll(e)) {
            if (e.type != TransportEventType::Data || !code_) continue;
            const char* text = *code_ == kAuthDuplicateAccount ? kAuthDuplicateAccountText
                                                               : kAuthVersionRefusedText;
            auto packet = EncodeMessage(AuthResponseMessage{*code_, text});
            transport_->Send(e.connection, Channel::Reliable, *packet);
        }
        transport_->Flush();
    }

  private:
    std::unique_ptr<Transport> transport_;
    std::optional<uint8_t> code_;
};

struct Peer {
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
    UI::UIInterfaceManager* hub = nullptr;
    VelmaraNetworkManager* net = nullptr;
    VelmaraNetworkAuthenticator* auth = nullptr;
    MultiplayerManager* road = nullptr;
    std::optional<UserAccount> account;
    std::vector<std::string> required;
    std::string version = "1.0.0";
};

// Holds a UDP port on every interface until destroyed, like another program would.
class HeldUdpPort {
  public:
    HeldUdpPort() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in sin{};
        sin.sin_family = AF_INET;
        sin.sin_addr.s_addr = htonl(INADDR_ANY);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&sin), sizeof sin) != 0) return;
        socklen_t len = sizeof sin;
        if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&sin), &len) == 0)
            port_ = ntohs(sin.sin_port);
    }
    ~HeldUdpPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    HeldUdpPort(const HeldUdpPort&) = delete;
    HeldUdpPort& operator=(const HeldUdpPort&) = delete;
    uint16_t port() const { return port_; }

  private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

class ConnectRoadFixture : public ::testing::TestWithParam<Wire> {
  protected:
    std::shared_ptr<InMemoryNetwork> network = InMemoryNetwork::Create();
    std::vector<std::unique_ptr<Peer>> peers;
    std::vector<std::unique_ptr<ScriptedRoom>> rooms;
    Peer* player = nullptr;
    std::vector<std::string> statuses;  // the panel's status ids as they changed, frame by frame
    int gameStarts = 0;
    bool signedIn = true;
    SubscriptionBag subs;
    ScopedLogCapture logs;
    // Builds every player object (a bare networked object unless a test says otherwise).
    std::function<void(Object&)> buildPlayer = [](Object& o) { o.AddComponent<NetworkIdentity>(); };

    void TearDown() override {
        subs.Clear();
        rooms.clear();
        peers.clear();
        VelmaraNetworkAuthenticator::UserAccounts.clear();
    }

    Wire wire() const { return GetParam(); }
    std::string RoomAddress() const { return wire() == Wire::Enet ? "127.0.0.1" : "localhost"; }
    std::function<std::unique_ptr<Transport>()> Factory() {
        if (wire() == Wire::Enet) return [] { return std::make_unique<EnetTransport>(); };
        return [n = network] { return std::make_unique<InMemoryTransport>(n); };
    }

    Peer& AddNetworkPeer(bool withHub) {
        auto p = std::make_unique<Peer>();
        Runtime& rt = *p->rt;
        rt.RegisterTemplate("player", [this](Object& o) { buildPlayer(o); });
        if (withHub) p->hub = UI::CreateInterfaceHub(rt);
        Object* n = rt.CreateObject("Network");
        p->auth = n->AddComponent<VelmaraNetworkAuthenticator>();
        p->net = n->AddComponent<VelmaraNetworkManager>();
        p->net->transportFactory = Factory();
        p->net->playerTemplate = "player";
        p->net->RegisterSpawnable("player");
        Peer* raw = p.get();
        p->auth->localAccount = [raw] { return raw->account; };
        p->auth->clientVersion = [raw] { return raw->version; };
        p->auth->clientVersionRequirement = [raw] { return raw->required; };
        peers.push_back(std::move(p));
        return *peers.back();
    }

    // The player under test; its road starts at its first frame unless `server`.
    Peer& AddPlayer(uint16_t defaultPort, bool server = false) {
        Peer& p = AddNetworkPeer(true);
        p.account = UserAccount{"alice", "1", ""};
        p.road = p.net->object().AddComponent<MultiplayerManager>();
        p.road->defaultPort = defaultPort;
        p.road->isLogin = [this] { return signedIn; };
        p.road->isServer = [server] { return server; };
        subs += p.road->onGameStart.Subscribe([this] { ++gameStarts; });
        player = &p;
        return p;
    }

    // A real room: a server with the handshake, listening on a port the system picks.
    Peer& AddRoom(std::vector<std::string> required = {}) {
        Peer& r = AddNetworkPeer(false);
        r.required = std::move(required);
        r.net->networkPort = 0;
        EXPECT_TRUE(r.net->StartServer().ok());
        return r;
    }

    ScriptedRoom& AddScriptedRoom(std::optional<uint8_t> code) {
        std::unique_ptr<Transport> t = Factory()();
        rooms.push_back(std::make_unique<ScriptedRoom>(std::move(t), code));
        return *rooms.back();
    }

    void Frame() {
        for (auto& r : rooms) r->Pump();
        for (auto& p : peers) p->rt->Step(1.0 / 60);
        if (wire() == Wire::Enet) std::this_thread::sleep_for(std::chrono::microseconds(300));
        std::string s = Status();
        if (player && (statuses.empty() || statuses.back() != s)) statuses.push_back(s);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Steps until no road runs any more and the panel is closed again (at most a minute of frames).
    void UntilRoadEnds() {
        for (int i = 0; i < 3600; ++i) {
            Frame();
            if (!player->road->inConnection && PanelState() == UI::LoadingPanelState::Closed)
                return;
        }
        ADD_FAILURE() << "the road did not end";
    }

    std::string Status() const {
        auto* panel = player && player->hub ? player->hub->loadingCanvas.get() : nullptr;
        return panel && panel->loadingStatusBar ? panel->loadingStatusBar->statusTextId : "";
    }
    float Progress() const { return player->hub->loadingCanvas->loadingStatusBar->progress; }
    UI::LoadingPanelState PanelState() const { return player->hub->LoadingPanelState(); }

    struct Box {
        std::string content, title;
        std::vector<std::string> parameters;
        bool operator==(const Box&) const = default;
    };
    std::vector<Box> Boxes() const {
        std::vector<Box> out;
        for (auto* b : player->rt->FindObjectsOfType<UI::MessageBox>(true)) {
            Box box{b->properties.content.id.value_or(""), b->properties.title.id.value_or(""), {}};
            if (b->properties.content.parameters)
                box.parameters = *b->properties.content.parameters;
            out.push_back(box);
        }
        return out;
    }

    int RoadsStarted() const {
        return logs.Count("[MultiplayerManager.ConnectCoroutine] Start connecting to");
    }
};

}  // namespace connectroad_test
