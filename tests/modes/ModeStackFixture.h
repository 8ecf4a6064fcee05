// SPDX-License-Identifier: MIT
#pragma once
// Peers with a player template carrying a ModesManager and four test modes
// ("a" to "d"), over the in-memory network.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/net/EnetTransport.h"
#include "engine/net/InMemoryTransport.h"
#include "src/modes/ModeHooks.h"
#include "src/modes/ModesManager.h"
#include "src/multiplayer/VelmaraNetworkAuthenticator.h"
#include "src/multiplayer/VelmaraNetworkManager.h"
#include "src/ui/Hooks.h"
#include "src/ui/function_bar/FunctionBar.h"

namespace modes_test {

using namespace engine;
using namespace Velmara3D;
using Velmara3D::Modes::Mode;
using Velmara3D::Modes::ModesManager;

// Builds hosts and clients in one process so that tests can script mode stacks and read back the
// calls the modes received. AddPeer sets up a runtime with templates and a network manager,
// StartHost or Join connects it, and Frames steps the peers in turn. A mode template reads the
// fixture's flags and broken ids when it builds an object, so a test sets them before that mode is
// spawned. Over ENet the host's port reaches the joining peers through port_, so the host has to
// start first.
struct ModeFlags {
    bool dependent = false, parentInput = false, parentCamera = false, parentButtons = false;
};

// Records what the stack does to it; its flags come from the fixture.
class TestMode : public Mode {
public:
    // Points to the fixture's log, which has to outlive the mode; with nullptr nothing is
    // recorded.
    std::vector<std::string>* log = nullptr;
    // Holds the effect of the last input call, so tests can check the outcome without reading the
    // log.
    bool input = false;
    // Returned as it is when the stack is saved. It starts as a present but empty string, which
    // differs from nullopt, the case of no state.
    std::optional<std::string> state = std::string();
    // Gets one entry per call, so a state played back twice shows up as two entries.
    std::vector<std::optional<std::string>> restored;
    void OnEnableInput() override {
        input = true;
        Add("in+");
    }
    void OnDisableInput() override {
        input = false;
        Add("in-");
    }
    void OnModeDestroyed() override { Add("destroyed"); }
    void OnReactivate() override { Add("reactivate"); }
    std::optional<std::string> SerializeModeState() override { return state; }
    void DeserializeModeState(const std::optional<std::string>& s) override { restored.push_back(s); }
    // Joins the mode id and the event with a dot, for example "d.destroyed", so tests can filter
    // by the ending.
    void Add(const char* what) {
        if (log) log->push_back(modeId + "." + what);
    }
};

// The two raw pointers refer to components inside rt and are valid only as long as it lives.
struct Peer {
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
    Multiplayer::VelmaraNetworkManager* manager = nullptr;
    Multiplayer::VelmaraNetworkAuthenticator* auth = nullptr;
    std::optional<AccountManagement::UserAccount> account;
};

enum class Wire { InMemory, Enet };
// Failure messages name the wire.
inline void PrintTo(Wire w, std::ostream* os) { *os << (w == Wire::Enet ? "Enet" : "InMemory"); }

// Each test runs over the in-memory network and over ENet on loopback; a
// host's own client always uses its local connection.
struct ModeStackFixture : ::testing::TestWithParam<Wire> {
    std::shared_ptr<net::InMemoryNetwork> net = net::InMemoryNetwork::Create();
    // Held by pointer so that the references returned by AddPeer stay valid when the vector grows.
    std::vector<std::unique_ptr<Peer>> peers;
    // Shared by the modes of all peers; an entry does not tell which peer wrote it.
    std::vector<std::string> log;
    // A mode id without an entry gets flags that are all false.
    std::map<std::string, ModeFlags> flags;
    // Mode ids whose template builds an object without a mode, so the server's spawn fails.
    std::set<std::string> broken;

    void TearDown() override {
        // The peers go first, while log and flags still exist. Left to the destructor they would
        // go after those two members, and a mode that is destroyed could write to a dead log.
        peers.clear();
        Multiplayer::VelmaraNetworkAuthenticator::UserAccounts.clear();
        ModesManager::pendingPlayerState.reset();
    }

    // Only builds the peer; nothing connects until StartHost or Join. An account of nullopt means
    // that the peer has none to offer.
    Peer& AddPeer(std::optional<AccountManagement::UserAccount> account) {
        auto p = std::make_unique<Peer>();
        p->account = std::move(account);
        Runtime& rt = *p->rt;
        rt.RegisterTemplate("player", [](Object& o) {
            o.AddComponent<net::NetworkIdentity>();
            auto* m = o.AddComponent<ModesManager>();
            // Maps each mode id to its template name, so "a" is built from "mode-a".
            for (const char* id : {"a", "b", "c", "d"}) m->modeTemplates.push_back({id, std::string("mode-") + id});
            m->initialMode = "a";
        });
        for (const char* id : {"a", "b", "c", "d"}) {
            rt.RegisterTemplate(std::string("mode-") + id, [this, id](Object& o) {
                o.AddComponent<net::NetworkIdentity>();
                if (broken.count(id)) return;
                auto* m = o.AddComponent<TestMode>();
                m->modeId = id;
                m->modeDisplayName = std::string("mode ") + id;
                m->log = &log;
                ModeFlags f = flags[id];
                m->isDependentToParent = f.dependent;
                m->requireParentInput = f.parentInput;
                m->useParentCamera = f.parentCamera;
                m->showParentFunctionButton = f.parentButtons;
                // The group carries the mode's id, which lets BarIds show whose buttons are on the
                // bar.
                m->modeFunctionGroup = std::make_shared<UI::FunctionGroup>();
                m->modeFunctionGroup->groupId = id;
            });
        }
        // The function bar of the peer that is created last is the live one.
        rt.CreateObject("FunctionBar")->AddComponent<UI::FunctionBar>();
        Object* n = rt.CreateObject("Network");
        p->auth = n->AddComponent<Multiplayer::VelmaraNetworkAuthenticator>();
        p->manager = n->AddComponent<Multiplayer::VelmaraNetworkManager>();
        if (GetParam() == Wire::Enet) {
            p->manager->transportFactory = [] { return std::make_unique<net::EnetTransport>(); };
            p->manager->networkAddress = "127.0.0.1";
            p->manager->networkPort = port_;
        } else {
            p->manager->transportFactory = [net = net] { return std::make_unique<net::InMemoryTransport>(net); };
            p->manager->networkAddress = "host";
        }
        p->manager->playerTemplate = "player";
        for (const char* t : {"player", "mode-a", "mode-b", "mode-c", "mode-d"}) p->manager->RegisterSpawnable(t);
        p->manager->assignPlayerAccount = [](Object& player, const auto& account) {
            player.GetComponent<ModesManager>()->SetNetworkuserAccount(account);
        };
        // The peer's heap address stays the same when p is moved into the vector, while p itself
        // is empty afterwards, so the lambda captures the raw pointer.
        Peer* raw = p.get();
        p->auth->localAccount = [raw] { return raw->account; };
        peers.push_back(std::move(p));
        return *peers.back();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Peers step in the order they were added, so a message to an earlier peer is handled
            // in the next round at the soonest.
            for (auto& p : peers) p->rt->Step(1.0 / 60);
            // ENet uses real sockets, which need some real time to deliver between rounds.
            if (GetParam() == Wire::Enet) std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    // Starts `p` as the host; later peers join its port.
    void StartHost(Peer& p) {
        // Port 0 lets the system pick a free port, so test processes running side by side do not
        // collide; the chosen port is then kept for those who join.
        if (GetParam() == Wire::Enet) p.manager->networkPort = 0;
        ASSERT_TRUE(p.manager->StartHost().ok());
        if (GetParam() == Wire::Enet) port_ = p.manager->boundPort();
    }
    void Join(Peer& p) {
        // Set again here because the peer may have been added before the host knew its port.
        if (GetParam() == Wire::Enet) p.manager->networkPort = port_;
        ASSERT_TRUE(p.manager->StartClient().ok());
    }
    uint16_t port_ = 7777;

    // The local player's manager on `p`.
    static ModesManager* Local(Peer& p) {
        for (auto* m : p.rt->FindObjectsOfType<ModesManager>(true))
            if (m->isLocalPlayer()) return m;
        return nullptr;
    }
    static TestMode* At(ModesManager* m, size_t i) { return dynamic_cast<TestMode*>(m->ModeAt(i)); }
    static std::vector<std::string> BarIds() {
        std::vector<std::string> ids;
        if (UI::FunctionBar::instance)
            for (auto& g : UI::FunctionBar::instance->functionGroups) ids.push_back(g->groupId);
        return ids;
    }
};

}  // namespace modes_test
