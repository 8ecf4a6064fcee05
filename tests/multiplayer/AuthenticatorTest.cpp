// SPDX-License-Identifier: MIT
// The join handshake between peers, each with its own runtime, over the
// in-memory network and over ENet on loopback.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/net/EnetTransport.h"
#include "engine/net/InMemoryTransport.h"
#include "src/multiplayer/VelmaraNetworkAuthenticator.h"
#include "src/multiplayer/VelmaraNetworkManager.h"

using namespace engine;
using namespace engine::net;
using namespace Velmara3D::Multiplayer;
using Velmara3D::AccountManagement::UserAccount;

namespace {

// Runs network managers through the join handshake in one thread, each peer in its own runtime and
// all stepped by hand. A test starts a server, joins clients at the port it got, then steps frames
// so that messages travel and timers run, and reads the result codes gathered from the events: 100
// for accepted, 200 for an account already present, 128 for a version not accepted. Accepted
// accounts stand in a static list shared by every peer of the process, so it must be emptied
// between tests. Bare transports take the place of clients that stay, keep silent or send broken
// data.
enum class Wire { InMemory, Enet };

struct Peer {
    // Declared first and so destroyed last: the subscriptions below end while the runtime and its
    // components still exist.
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
    // Both pointers are borrowed from an object that the runtime created, and are valid only as
    // long as that runtime.
    VelmaraNetworkManager* manager = nullptr;
    VelmaraNetworkAuthenticator* auth = nullptr;
    // Empty stands for a visitor without an account.
    std::optional<UserAccount> account;
    std::string version = "1.2.0";
    std::vector<std::string> required;
    std::vector<int> failures, successes;
    SubscriptionBag subs;

    // The callbacks set here capture this object's address, so a peer must not be copied or moved
    // once built.
    Peer(Wire wire, std::shared_ptr<InMemoryNetwork> net) {
        rt->RegisterTemplate("player", [](Object& o) { o.AddComponent<NetworkIdentity>(); });
        Object* m = rt->CreateObject("Network");
        // Nothing hands the authenticator to the manager; the two only share an object.
        auth = m->AddComponent<VelmaraNetworkAuthenticator>();
        manager = m->AddComponent<VelmaraNetworkManager>();
        // Over ENet the manager keeps the transport factory it came with.
        if (wire == Wire::InMemory)
            manager->transportFactory = [net] { return std::make_unique<InMemoryTransport>(net); };
        manager->playerTemplate = "player";
        manager->RegisterSpawnable("player");
        // Port 0 lets the system pick a free port, so tests running side by side do not collide.
        // The server's real port is asked for after the start.
        manager->networkPort = 0;
        // These three read the fields at the time of the call, so a test can change account,
        // version or requirement after construction.
        auth->localAccount = [this] { return account; };
        auth->clientVersion = [this] { return version; };
        auth->clientVersionRequirement = [this] { return required; };
        subs += manager->OnConnectionAuthenticationFailed.Subscribe([this](int c) { failures.push_back(c); });
        subs += manager->OnConnectionAuthenticationSucceeded.Subscribe([this](int c) { successes.push_back(c); });
    }
};

class Handshake : public ::testing::TestWithParam<Wire> {
protected:
    // In-memory peers meet only through this object. It is made anew for each test, so tests
    // cannot reach each other's servers.
    std::shared_ptr<InMemoryNetwork> net = InMemoryNetwork::Create();
    // Held by pointer so that references to peers, and the addresses in their callbacks, stay
    // valid while the list grows.
    std::vector<std::unique_ptr<Peer>> peers;
    void TearDown() override {
        // Peers go first, so nothing they do to the shared account list while shutting down can
        // outlast the clearing.
        peers.clear();
        VelmaraNetworkAuthenticator::UserAccounts.clear();
    }
    Peer& AddPeer() {
        peers.push_back(std::make_unique<Peer>(GetParam(), net));
        return *peers.back();
    }
    Peer& StartServer() {
        Peer& s = AddPeer();
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(s.manager->StartServer().ok());
        port_ = GetParam() == Wire::Enet ? s.manager->boundPort() : s.manager->boundPort();
        return s;
    }
    // Account and version are set before the start, so the handshake finds them. The call returns
    // before any answer has come; the test has to step frames before it looks at the result.
    Peer& Join(std::optional<UserAccount> account, std::string version = "1.2.0") {
        Peer& c = AddPeer();
        c.account = std::move(account);
        c.version = std::move(version);
        c.manager->networkAddress = GetParam() == Wire::Enet ? "127.0.0.1" : "localhost";
        c.manager->networkPort = port_;
        EXPECT_TRUE(c.manager->StartClient().ok());
        return c;
    }
    // Frames of 1/60 s game time for every peer; ENet gets a little real time too.
    void Frames(int n) {
        // Stepping all peers once per round lets a message sent in one round be answered in the
        // next ones. Twenty rounds are a third of a second of game time.
        for (int i = 0; i < n; ++i) {
            for (auto& p : peers) p->rt->Step(1.0 / 60);
            if (GetParam() == Wire::Enet) std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    uint16_t port_ = 0;
};

UserAccount Alice() { return {"alice", "1", "/avatars/1.png"}; }

}  // namespace

TEST_P(Handshake, SecondConnectionOfAnAccountIsRefusedWith200AndDroppedAfterASecond) {
    Peer& server = StartServer();
    Peer& first = Join(Alice());
    Frames(20);
    ASSERT_EQ(first.successes, (std::vector<int>{100}));
    ASSERT_EQ(server.manager->playerAccounts.size(), 1u);
    Peer& second = Join(Alice());
    Frames(20);
    EXPECT_EQ(second.failures, (std::vector<int>{200}));
    // The client leaves by itself, so the server's one second of patience plays no part here: only
    // 25 frames pass before its connections are counted.
    EXPECT_FALSE(second.manager->isClientActive()) << "a refused client stops itself";
    Frames(5);
    EXPECT_EQ(server.manager->serverConnections().size(), 1u);
    EXPECT_TRUE(first.manager->isClientConnected());
    EXPECT_EQ(server.manager->playerAccounts.size(), 1u);

    // Once alice leaves she may come back.
    first.manager->StopClient();
    Frames(20);
    EXPECT_TRUE(server.manager->playerAccounts.empty());
    Peer& again = Join(Alice());
    Frames(20);
    EXPECT_EQ(again.successes, (std::vector<int>{100}));
}

TEST_P(Handshake, RefusedConnectionThatStaysIsDroppedOneSecondAfterTheAnswer) {
    Peer& server = StartServer();
    Peer& first = Join(Alice());
    Frames(20);
    // A bare client that keeps its connection open after the refusal.
    std::unique_ptr<Transport> raw;
    if (GetParam() == Wire::Enet)
        raw = std::make_unique<EnetTransport>();
    else
        raw = std::make_unique<InMemoryTransport>(net);
    ASSERT_TRUE(raw->Connect(GetParam() == Wire::Enet ? "127.0.0.1" : "localhost", port_).ok());
    std::vector<TransportEvent> seen;
    // Steps one frame at a time and polls in between, so events are noted in their order and the
    // request goes out as soon as the connection stands.
    auto pump = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            TransportEvent e;
            while (raw->Poll(e)) {
                if (e.type == TransportEventType::Connected) {
                    auto packet = EncodeMessage(AuthRequestMessage{Alice(), "1.2.0"});
                    raw->Send(e.connection, Channel::Reliable, *packet);
                }
                seen.push_back(e);
            }
            // Sends what was queued while polling, before the next frame is stepped.
            raw->Flush();
        }
    };
    pump(30);  // half a second
    ASSERT_GE(seen.size(), 2u);
    // The first event is the connection, the second the server's answer.
    EXPECT_EQ(seen[1].type, TransportEventType::Data);
    auto answer = DecodeMessageBody<AuthResponseMessage>(seen[1].data);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, 200);
    EXPECT_EQ(answer->message, "The player already exists in this room");
    EXPECT_EQ(seen.back().type, TransportEventType::Data) << "still connected before the second is over";
    // Together with the first 30 this makes 75 frames, or 1.25 s, enough for the second after the
    // answer to run out.
    pump(45);
    EXPECT_EQ(seen.back().type, TransportEventType::Disconnected);
    EXPECT_TRUE(first.manager->isClientConnected());
    EXPECT_EQ(server.manager->serverConnections().size(), 1u);
}

TEST_P(Handshake, VersionListRefusesUnlistedAndEmptyVersionsAndAnEmptyListAcceptsAll) {
    Peer& server = StartServer();
    server.required = {"1.2.0"};
    struct Case {
        std::string version;
        // Versions are compared whole: "1.2" is refused although it is the beginning of the listed
        // one.
        int code;
    } cases[] = {{"1.2", 128}, {"", 128}, {"1.2.0", 100}};
    int n = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.version);
        // Every case uses an account of its own, so a leftover of an earlier one cannot turn the
        // expected code into 200.
        Peer& p = Join(UserAccount{"u" + std::to_string(n), std::to_string(100 + n), ""}, c.version);
        ++n;
        Frames(20);
        if (c.code == 100)
            EXPECT_EQ(p.successes, (std::vector<int>{100}));
        else
            EXPECT_EQ(p.failures, (std::vector<int>{c.code}));
    }
    // Changed while the server runs; the next handshake already goes by the new list.
    server.required.clear();
    Peer& any = Join(UserAccount{"v", "200", ""}, "");
    Frames(20);
    EXPECT_EQ(any.successes, (std::vector<int>{100}));
}

TEST_P(Handshake, VisitorRestartsASinglePlayerHostManyTimes) {
    Peer& host = AddPeer();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(host.manager->StartHost().ok());
        Frames(6);
        EXPECT_TRUE(host.manager->isClientConnected());
        EXPECT_EQ(host.manager->playerAccounts.size(), 1u);
        host.manager->StopHost();
        Frames(2);
        // The host joins as the same visitor each round. An entry left in the shared list would
        // have the next start refused with 200.
        EXPECT_TRUE(VelmaraNetworkAuthenticator::UserAccounts.empty());
        EXPECT_TRUE(host.manager->playerAccounts.empty());
    }
    EXPECT_EQ(host.successes.size(), 5u);
}

TEST_P(Handshake, FailedLocalHandshakeStopsTheHost) {
    Peer& host = AddPeer();
    // Server and client are one peer here, so its own version 1.2.0 is measured against its own
    // list and refused with 128.
    host.required = {"9.9.9"};
    ASSERT_TRUE(host.manager->StartHost().ok());
    Frames(6);
    EXPECT_EQ(host.failures, (std::vector<int>{128}));
    // The server half must stop as well, or a room would stay open without its local player.
    EXPECT_EQ(host.manager->mode(), NetworkManagerMode::Offline);
}

TEST_P(Handshake, AccountWithoutAUserIdIsAVisitorAndLeavesNoEntryBehind) {
    Peer& server = StartServer();
    Peer& nameless = Join(UserAccount{"nameless", "", ""});
    Frames(20);
    ASSERT_EQ(nameless.successes, (std::vector<int>{100}));
    // The name alone does not make an account: with an empty user id the entry holds no value.
    EXPECT_EQ(server.manager->playerAccounts,
              (std::vector<std::optional<UserAccount>>{std::nullopt}))
        << "the server keeps a visitor";
    Peer& other = Join(UserAccount{"other", "", ""});
    Frames(20);
    EXPECT_EQ(other.failures, (std::vector<int>{200}))
        << "a second visitor is the same missing account";

    nameless.manager->StopClient();
    // A second and a half, so both the departure and anything still pending for the refused
    // visitor are over.
    Frames(90);
    EXPECT_TRUE(server.manager->playerAccounts.empty());
    EXPECT_TRUE(VelmaraNetworkAuthenticator::UserAccounts.empty());
    // Joining once more proves that the place of the missing account is free again.
    Peer& back = Join(UserAccount{"nameless", "", ""});
    Frames(20);
    EXPECT_EQ(back.successes, (std::vector<int>{100}));
}

TEST_P(Handshake, ConnectionThatWasNeverAcceptedEndsWithoutPlayerListEvents) {
    Peer& server = StartServer();
    Join(Alice());
    Frames(20);
    int listChanges = 0, removals = 0, disconnects = 0;
    SubscriptionBag subs;
    // Subscribed only after the first join, so that one is not counted. The bag is declared after
    // the counters and therefore lets go of the handlers before the counters end.
    subs += server.manager->OnPlayerListChanged.Subscribe([&] { ++listChanges; });
    subs += server.manager->OnRemovePlayer.Subscribe(
        [&](const std::optional<UserAccount>&) { ++removals; });
    subs += server.manager->OnClientDisconnectedFromServer.Subscribe(
        [&](NetworkConnection*) { ++disconnects; });
    Peer& refused = Join(Alice());
    Frames(90);  // the answer, the second of grace, the disconnect
    ASSERT_EQ(refused.failures, (std::vector<int>{200}));
    // Shows that the refused connection is really gone; without this the zero counts below would
    // prove nothing.
    ASSERT_EQ(server.manager->serverConnections().size(), 1u);
    EXPECT_EQ(listChanges, 0);
    EXPECT_EQ(removals, 0);
    EXPECT_EQ(disconnects, 1) << "the disconnect hook itself still fires";
    EXPECT_EQ(server.manager->playerAccounts.size(), 1u);
    // The refused connection carried the same account as the accepted one, so its end must not
    // take that entry away.
    EXPECT_EQ(VelmaraNetworkAuthenticator::UserAccounts.size(), 1u);
}

namespace {
// A bare peer without a network manager, sending what the test gives it.
struct RawPeer {
    std::unique_ptr<Transport> transport;
    // Unset until a pump has seen the connection come up, so nothing may be sent before that.
    ConnectionId connection = kNoConnection;
    bool disconnected = false;
    RawPeer(Wire wire, std::shared_ptr<InMemoryNetwork> net, uint16_t port,
            std::string localAddress = "") {
        if (wire == Wire::Enet) {
            auto t = std::make_unique<EnetTransport>();
            t->SetLocalAddress(localAddress);
            transport = std::move(t);
        } else {
            transport = std::make_unique<InMemoryTransport>(net);
        }
        EXPECT_TRUE(transport->Connect(wire == Wire::Enet ? "127.0.0.1" : "localhost", port).ok());
    }
    // Has to be called between frames: it notes connects and disconnects, drops any data received,
    // and sends out what is queued.
    void Pump() {
        TransportEvent e;
        while (transport->Poll(e)) {
            if (e.type == TransportEventType::Connected) connection = e.connection;
            if (e.type == TransportEventType::Disconnected) disconnected = true;
        }
        transport->Flush();
    }
    // Takes raw bytes without checking them, so a test can send packets that no manager would
    // make. The next pump flushes them.
    void Send(std::vector<uint8_t> packet) {
        transport->Send(connection, Channel::Reliable, packet);
    }
};

std::vector<uint8_t> Request(const UserAccount& account) {
    return *EncodeMessage(AuthRequestMessage{account, "1.2.0"});
}
}  // namespace

TEST_P(Handshake, PeerFaultsAreLoggedAFewTimesPerConnectionWithTheirTextEscaped) {
    StartServer();
    std::vector<std::unique_ptr<RawPeer>> raws;
    for (int i = 0; i < 2; ++i) raws.push_back(std::make_unique<RawPeer>(GetParam(), net, port_));
    auto pump = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            for (auto& r : raws) r->Pump();
            Frames(1);
        }
    };
    // Connecting is finished before the log capture starts, so only what follows is counted.
    pump(10);
    ScopedLogCapture logs;
    for (auto& r : raws) {
        ASSERT_NE(r->connection, kNoConnection);
        // The id is sent low byte first: 0x34, 0x12 is read as 0x1234.
        for (int i = 0; i < 50; ++i) r->Send({0x34, 0x12, 1, 2, 3});
        r->Send(Request(UserAccount{"evil\nname\x1b[2J\\", "7\r", ""}));
        // These come after the unknown ids, which have used up the connection's log limit by then.
        for (int i = 0; i < 50; ++i) r->Send(Request(UserAccount{"again", "8", ""}));
    }
    pump(10);
    // Per connection: three lines, then one saying the rest go unlogged.
    EXPECT_EQ(logs.Count("unknown id 0x1234"), 2 * kLoggedFaultsPerConnection);
    EXPECT_EQ(logs.Count("are not logged"), 2);
    EXPECT_EQ(logs.Count("ignored a repeated request"), 0) << "the limit was reached before";
    // The request itself is logged although the limit is used up, so only faults count towards it.
    // Line break, escape, backslash and carriage return appear in written form.
    EXPECT_EQ(logs.Count("Authentication Request: evil\\nname\\x1b[2J\\\\ (7\\r)"), 2);
    for (const auto& e : logs.Entries()) {
        // A raw line break in a peer's name could make one log entry look like two.
        EXPECT_EQ(e.message.find_first_of("\n\r\x1b"), std::string::npos) << e.message;
    }
}

TEST_P(Handshake, MalformedHandshakeEndsTheConnectionAtOnce) {
    Peer& server = StartServer();
    RawPeer raw(GetParam(), net, port_);
    for (int i = 0; i < 10; ++i) {
        raw.Pump();
        Frames(1);
    }
    ASSERT_NE(raw.connection, kNoConnection);
    // Starts from a valid request so that the message id is still known and only the body fails to
    // decode.
    std::vector<uint8_t> bad = Request(Alice());
    bad.resize(bad.size() - 3);  // cut inside the account
    raw.Send(bad);
    // Waits half a second at most and stops as soon as the disconnect is seen.
    for (int i = 0; i < 30 && !raw.disconnected; ++i) {
        raw.Pump();
        Frames(1);
    }
    EXPECT_TRUE(raw.disconnected) << "long before the handshake's time-out";
    EXPECT_TRUE(server.manager->serverConnections().empty());
    EXPECT_TRUE(VelmaraNetworkAuthenticator::UserAccounts.empty());
}

// Failure messages name the wire.
void PrintTo(Wire w, std::ostream* os) { *os << (w == Wire::Enet ? "Enet" : "InMemory"); }

INSTANTIATE_TEST_SUITE_P(Wires, Handshake, ::testing::Values(Wire::InMemory, Wire::Enet),
                         [](const auto& info) { return info.param == Wire::Enet ? "Enet" : "InMemory"; });

// Silent peers of one host and a burst of real clients, on loopback, where
// connections have addresses.
class PendingConnections : public Handshake {};

TEST_P(PendingConnections, SilentPeersOfOneAddressCannotFillTheRoomAndABurstOfClientsStillJoins) {
    Peer& server = AddPeer();
    // Fewer places than the 30 silent peers, so without a limit per address they would take the
    // whole room.
    server.manager->maxConnections = 24;
    ASSERT_TRUE(server.manager->StartServer().ok());
    port_ = server.manager->boundPort();
    std::vector<std::unique_ptr<RawPeer>> silent;
    for (int i = 0; i < 30; ++i)
        silent.push_back(std::make_unique<RawPeer>(Wire::Enet, net, port_, "127.0.0.1"));
    ScopedLogCapture logs;
    for (int i = 0; i < 40; ++i) {
        for (auto& r : silent) r->Pump();
        Frames(1);
    }
    // Only the per-address limit of unfinished handshakes is let in, and all the refusals together
    // leave one log line.
    EXPECT_EQ(server.manager->serverConnections().size(), kMaxPendingConnectionsPerAddress);
    EXPECT_EQ(logs.Count("wait for their handshake"), 1);

    // Real users from other addresses, eight at once from one of them, get in.
    std::vector<Peer*> users;
    for (int i = 0; i < 8; ++i) {
        Peer& c = AddPeer();
        c.account = UserAccount{"u" + std::to_string(i), std::to_string(500 + i), ""};
        // One user has an address to itself and the other seven share another, neither being that
        // of the silent peers.
        const std::string local = i == 0 ? "127.0.0.2" : "127.0.0.3";
        // Set before the start, as the manager needs it to make its transport. The address is
        // captured by value because the string ends with this round of the loop.
        c.manager->transportFactory = [local] {
            auto t = std::make_unique<EnetTransport>();
            t->SetLocalAddress(local);
            return t;
        };
        c.manager->networkAddress = "127.0.0.1";
        c.manager->networkPort = port_;
        ASSERT_TRUE(c.manager->StartClient().ok());
        users.push_back(&c);
    }
    for (int i = 0; i < 40; ++i) {
        // The silent peers are still served, so they keep their connections while the users join.
        for (auto& r : silent) r->Pump();
        Frames(1);
    }
    for (Peer* u : users) EXPECT_EQ(u->successes, (std::vector<int>{100}));
    EXPECT_EQ(server.manager->playerAccounts.size(), users.size());
}

// A suite of its own, so that it can run over ENet alone while the other tests run over both
// wires.
INSTANTIATE_TEST_SUITE_P(Loopback, PendingConnections, ::testing::Values(Wire::Enet),
                         [](const auto&) { return "Enet"; });
