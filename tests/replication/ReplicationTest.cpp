// SPDX-License-Identifier: MIT
// Two peers (each its own runtime) over the in-memory network: connect,
// spawn, calls, synced state, late joiners, authentication.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/net/EnetTransport.h"
#include "engine/net/InMemoryTransport.h"
#include "engine/replication/NetworkBehaviour.h"
#include "engine/replication/NetworkManager.h"

using namespace engine;
using namespace engine::net;

namespace {

// Runs the replication layer end to end inside one process: each peer owns a runtime with a
// network manager, and the peers talk over a shared in-memory network or, in one test, over ENet
// on loopback. Counter is the networked behaviour they exercise; its calls change synced state or
// append to plain vectors, which the tests read directly on either side. Messages are handled as
// the fixture steps the runtimes, so a test starts the managers, steps until connecting and
// spawning have settled, acts, steps again and then compares. Refusals are checked through return
// values and captured log lines.
class Counter : public NetworkBehaviour {
public:
    static inline const RemoteCall<int32_t> kAdd{"System.Void Counter::CmdAdd(System.Int32)", CallKind::Command};
    static inline const RemoteCall<int32_t> kAddAnyone{"System.Void Counter::CmdAddAnyone(System.Int32)",
                                                       CallKind::Command, false};
    static inline const RemoteCall<std::string> kNote{"System.Void Counter::RpcNote(System.String)",
                                                      CallKind::ClientRpc};
    static inline const RemoteCall<std::string> kTell{"System.Void Counter::TargetTell(System.String)",
                                                      CallKind::TargetRpc};
    static inline const RemoteCall<std::string> kLog{"System.Void Counter::CmdLog(System.String)",
                                                     CallKind::Command};
    Counter() {
        RegisterSync(score);
        RegisterSync(path);
        RegisterCall(kAdd, &Counter::Add);
        RegisterCall(kAddAnyone, &Counter::AddFrom);
        RegisterCall(kNote, &Counter::Note);
        // Shares its handler with kNote, so one vector shows the order in which broadcast and
        // targeted calls arrived, as in {"everyone", "only b"}.
        RegisterCall(kTell, &Counter::Note);
        RegisterCall(kLog, &Counter::AddToLog);
    }
    SyncVar<int32_t> score;
    SyncList<std::string> path;
    std::vector<std::string> notes;
    // Written only by AddFrom, so it stays 0 on an instance that has received nothing but plain
    // Add commands.
    ConnectionId lastSender = 0;

    using NetworkBehaviour::SendClientRpc;
    using NetworkBehaviour::SendCommand;
    using NetworkBehaviour::SendTargetRpc;

private:
    void Add(int32_t v) { score = *score + v; }
    // The call is declared with an int32_t alone, so callers pass just the number; the connection
    // is filled in on the receiving side and tells which client sent it.
    void AddFrom(NetworkConnection* sender, int32_t v) {
        lastSender = sender->connectionId();
        score = *score + v;
    }
    void Note(const std::string& s) { notes.push_back(s); }
    void AddToLog(const std::string& s) { serverLog.push_back(s); }

  public:
    std::vector<std::string> serverLog;  // what CmdLog brought, in order
};

// Counts what the network manager hands its transport.
class CountingTransport final : public Transport {
  public:
    // Owns the wrapped transport but only borrows the counter, which belongs to the test so that
    // it can be reset between measurements.
    CountingTransport(std::unique_ptr<Transport> inner, int* sends)
        : inner_(std::move(inner)), sends_(sends) {}
    StartResult Listen(std::string_view a, uint16_t p, size_t n) override {
        return inner_->Listen(a, p, n);
    }
    StartResult Connect(std::string_view a, uint16_t p) override { return inner_->Connect(a, p); }
    bool Send(ConnectionId c, Channel ch, std::span<const uint8_t> b) override {
        // Counts before forwarding, so a send the inner transport refuses is counted too. One
        // count is one packet, which may carry several messages.
        ++*sends_;
        return inner_->Send(c, ch, b);
    }
    void Disconnect(ConnectionId c) override { inner_->Disconnect(c); }
    bool Poll(TransportEvent& e) override { return inner_->Poll(e); }
    void Flush() override { inner_->Flush(); }
    uint16_t BoundPort() const override { return inner_->BoundPort(); }
    void Shutdown() override { inner_->Shutdown(); }
    bool IsActive() const override { return inner_->IsActive(); }

  private:
    std::unique_ptr<Transport> inner_;
    int* sends_;
};

// Never answers: every connection stays unauthenticated.
class SilentAuthenticator : public NetworkAuthenticator {
public:
    void OnServerAuthenticate(NetworkConnection&) override {}
};

// One participant with its own runtime, so objects of different peers never mix and have to be
// matched by netId. The constructor only configures; a test may still replace the transport
// factory, address or port before it starts the manager.
struct Peer {
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
    NetworkManager* manager = nullptr;
    Peer(std::shared_ptr<InMemoryNetwork> net, bool silentAuth = false) {
        rt->RegisterTemplate("player", [](Object& o) {
            o.AddComponent<NetworkIdentity>();
            o.AddComponent<Counter>();
        });
        Object* m = rt->CreateObject("NetworkManager");
        // The authenticator is added first so that it is already on the object when the manager
        // component is created.
        if (silentAuth) m->AddComponent<SilentAuthenticator>();
        manager = m->AddComponent<NetworkManager>();
        // The factory captures the shared pointer by value and so keeps the network alive. Peers
        // that were given the same network can reach each other.
        manager->transportFactory = [net] { return std::make_unique<InMemoryTransport>(net); };
        manager->playerTemplate = "player";
        manager->RegisterSpawnable("player");
        manager->networkAddress = "server";
        manager->networkPort = 7777;
    }
    // Returns null until the player has been spawned here and marked as local, so tests assert on
    // the result after stepping enough frames.
    Counter* LocalPlayer() const {
        for (auto* c : rt->FindObjectsOfType<Counter>())
            if (c->isLocalPlayer()) return c;
        return nullptr;
    }
    std::vector<Counter*> Counters() const { return rt->FindObjectsOfType<Counter>(); }
};

struct ReplicationFixture : ::testing::Test {
    // Declared before the peers, so it is destroyed after them.
    std::shared_ptr<InMemoryNetwork> net = InMemoryNetwork::Create();
    std::vector<std::unique_ptr<Peer>> peers;
    // Peers are held by pointer, so a returned reference stays valid when a later call makes the
    // vector grow; tests keep using earlier peers after a late joiner is added.
    Peer& AddPeer(bool silent = false) {
        peers.push_back(std::make_unique<Peer>(net, silent));
        return *peers.back();
    }
    // Steps the peers in the order they were added, once per frame, with simulated time: 60 frames
    // pass one second without waiting for it. A request and its answer can need more than one
    // frame, hence the spare frames in the tests.
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i)
            for (auto& p : peers) p->rt->Step(dt);
    }
};

}  // namespace

TEST_F(ReplicationFixture, ClientGetsItsPlayerAndCommandsSyncBack) {
    Peer& server = AddPeer();
    Peer& client = AddPeer();
    ASSERT_TRUE(server.manager->StartServer().ok());
    ASSERT_TRUE(client.manager->StartClient().ok());
    Frames(6);
    Counter* mine = client.LocalPlayer();
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->isOwned());
    EXPECT_FALSE(mine->isServer());
    ASSERT_EQ(server.Counters().size(), 1u);
    Counter* onServer = server.Counters()[0];
    EXPECT_TRUE(onServer->isServer());
    EXPECT_EQ(onServer->netId(), mine->netId());

    EXPECT_TRUE(mine->SendCommand(Counter::kAdd, 5));
    Frames(3);
    // The command ran on the server, 0 + 5, and the client's copy then reached 5 through the
    // synced variable, since Add was not called on the client.
    EXPECT_EQ(*onServer->score, 5);
    EXPECT_EQ(*mine->score, 5);

    onServer->path.Add("root");
    onServer->path.Add("person");
    // All three edits happen before the next step, and the client has to replay them in order:
    // "root", then "root" and "person", then index 0 goes and "person" remains.
    onServer->path.RemoveAt(0);
    Frames(3);
    EXPECT_EQ(mine->path.items(), (std::vector<std::string>{"person"}));
}

// The server spawns an object under the template it was built from, so a
// template whose builder renames its object still spawns on the clients.
TEST_F(ReplicationFixture, AnObjectSpawnsByItsTemplateWhateverItsBuilderNamedIt) {
    Peer& server = AddPeer();
    Peer& client = AddPeer();
    // Templates and the spawnable list belong to each peer, so both sides need the registration
    // before the server can spawn the object across.
    for (Peer* p : {&server, &client}) {
        p->rt->RegisterTemplate("mode-badge", [](Object& o) {
            o.SetName("Badge");
            o.AddComponent<NetworkIdentity>();
        });
        p->manager->RegisterSpawnable("mode-badge");
    }
    ASSERT_TRUE(server.manager->StartServer().ok());
    ASSERT_TRUE(client.manager->StartClient().ok());
    Frames(6);
    // This creates the object on the server only; the client gets its copy after Spawn below.
    Object* badge = server.rt->Instantiate("mode-badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->templateId(), "mode-badge");
    ScopedLogCapture logs;
    ASSERT_TRUE(server.manager->Spawn(badge));
    Frames(3);
    EXPECT_FALSE(logs.Contains("not spawnable here")) << "spawned under its name, not its template";
    // The client's own builder also renames its object, so the copy is found as "Badge" although
    // it was created from "mode-badge".
    Object* copy = client.rt->FindObject("Badge");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetComponent<NetworkIdentity>(), nullptr);
    EXPECT_EQ(copy->GetComponent<NetworkIdentity>()->netId(),
              badge->GetComponent<NetworkIdentity>()->netId());
}

TEST_F(ReplicationFixture, CallsReachTheRightPeersAndOwnershipIsChecked) {
    Peer& server = AddPeer();
    Peer& a = AddPeer();
    Peer& b = AddPeer();
    ASSERT_TRUE(server.manager->StartServer().ok());
    a.manager->StartClient();
    b.manager->StartClient();
    Frames(6);
    ASSERT_EQ(a.Counters().size(), 2u);
    ASSERT_EQ(b.Counters().size(), 2u);
    // With two players in the scene, the one that is not local to b must be a's.
    Counter* aPlayerOnB = nullptr;
    for (auto* c : b.Counters())
        if (!c->isLocalPlayer()) aPlayerOnB = c;
    ASSERT_NE(aPlayerOnB, nullptr);
    EXPECT_FALSE(aPlayerOnB->isOwned());

    // b may not send an owner-only command on a's player; the anyone-command passes with its sender.
    {
        ScopedLogCapture logs;
        // The refusal happens at the sender: the call returns false and logs at once, before any
        // frame is stepped.
        EXPECT_FALSE(aPlayerOnB->SendCommand(Counter::kAdd, 1));
        EXPECT_TRUE(logs.Contains("needs an object this client owns"));
    }
    EXPECT_TRUE(aPlayerOnB->SendCommand(Counter::kAddAnyone, 2));
    Frames(3);
    Counter* aOnServer = nullptr;
    // Object pointers differ between runtimes, so the netId links b's copy to the server's
    // instance.
    for (auto* c : server.Counters())
        if (c->netId() == aPlayerOnB->netId()) aOnServer = c;
    ASSERT_NE(aOnServer, nullptr);
    EXPECT_EQ(*aOnServer->score, 2);
    // Index 1 is b, because a started first and is stepped first. The recorded sender is therefore
    // b, although the object belongs to a.
    EXPECT_EQ(aOnServer->lastSender, server.manager->serverConnections()[1]->connectionId());

    aOnServer->SendClientRpc(Counter::kNote, "everyone");
    // The target is b's connection but the object is a's player, so the text lands on b's copy of
    // that player and not on b's own.
    aOnServer->SendTargetRpc(server.manager->serverConnections()[1], Counter::kTell, "only b");
    Frames(3);
    Counter* aOnA = a.LocalPlayer();
    EXPECT_EQ(aOnA->notes, (std::vector<std::string>{"everyone"}));
    EXPECT_EQ(aPlayerOnB->notes, (std::vector<std::string>{"everyone", "only b"}));

    // A server may not send a command, and a client call cannot be sent by a client.
    ScopedLogCapture logs;
    EXPECT_FALSE(aOnServer->SendCommand(Counter::kAdd, 1));
    EXPECT_FALSE(aOnA->SendClientRpc(Counter::kNote, "x"));
    // The server here is not a host, so it has no client side to send a command from. Each of the
    // two wrong-side sends logs one line, and neither adds a note or changes a score.
    EXPECT_EQ(logs.Count("cannot be sent from this side"), 2);
}

TEST_F(ReplicationFixture, LateJoinerGetsTheCurrentStateAndLeaversAreRemoved) {
    Peer& server = AddPeer();
    Peer& first = AddPeer();
    server.manager->StartServer();
    first.manager->StartClient();
    Frames(6);
    Counter* onServer = server.Counters()[0];
    // These changes are made and stepped before the late peer exists, so it can only learn them
    // from the state sent when it joins, not from the deltas.
    onServer->score = 42;
    onServer->path.Assign({"a", "b"});
    Frames(2);
    Peer& late = AddPeer();
    late.manager->StartClient();
    Frames(6);
    ASSERT_EQ(late.Counters().size(), 2u);
    for (auto* c : late.Counters())
        if (!c->isLocalPlayer()) {
            EXPECT_EQ(*c->score, 42);
            EXPECT_EQ(c->path.items(), (std::vector<std::string>{"a", "b"}));
        }
    // The server removes the player of the client that left and the remaining client removes its
    // copy, so each side goes from two counters to one.
    first.manager->StopClient();
    Frames(4);
    EXPECT_EQ(server.Counters().size(), 1u);
    EXPECT_EQ(late.Counters().size(), 1u);
}

TEST_F(ReplicationFixture, HostSharesItsObjectsAndStoppingTellsEveryConnection) {
    struct CountingManager : NetworkManager {
        int disconnects = 0;
        void OnServerDisconnect(NetworkConnection& c) override {
            // The base handler runs first so that its normal disconnect work still happens; the
            // override only adds the count.
            NetworkManager::OnServerDisconnect(c);
            ++disconnects;
        }
    };
    Peer& remote = AddPeer();
    Runtime& rt = *AddPeer().rt;
    // This peer is added for its runtime and player template. Its ready-made manager is switched
    // off so that the host manager created below is the one in use.
    peers.back()->manager->object().SetActive(false);
    Object* mo = rt.CreateObject("HostManager");
    auto* host = mo->AddComponent<CountingManager>();
    // net is a fixture member and cannot be captured by its plain name; the init-capture copies
    // the shared pointer into the factory.
    host->transportFactory = [n = net] { return std::make_unique<InMemoryTransport>(n); };
    host->playerTemplate = "player";
    host->networkAddress = "server";
    ASSERT_TRUE(host->StartHost().ok());
    remote.manager->StartClient();
    Frames(6);
    EXPECT_TRUE(host->isHost());
    auto counters = rt.FindObjectsOfType<Counter>();
    ASSERT_EQ(counters.size(), 2u) << "one player each, shared by the host's server and client";
    int local = 0;
    // The three flags must hold on the same object, which adds 1. The remote's player is not local
    // here and adds 0.
    for (auto* c : counters) local += c->isLocalPlayer() && c->isServer() && c->isClient();
    EXPECT_EQ(local, 1);
    host->StopHost();
    // Checked before any frame is stepped, so StopHost itself must have reported both disconnects.
    // The remote notices the end only in the frames that follow.
    EXPECT_EQ(host->disconnects, 2) << "the remote and the local connection";
    Frames(3);
    EXPECT_FALSE(remote.manager->isClientActive());
    EXPECT_TRUE(rt.FindObjectsOfType<Counter>().empty());
}

TEST_F(ReplicationFixture, UnauthenticatedConnectionsAreIgnoredThenDropped) {
    Peer& server = AddPeer(/*silentAuth=*/true);
    Peer& client = AddPeer();
    server.manager->StartServer();
    client.manager->StartClient();
    Frames(4);
    // The connection is already listed while it waits for authentication; being listed does not
    // make it ready.
    ASSERT_EQ(server.manager->serverConnections().size(), 1u);
    // The client never learns it was accepted, so send Ready by hand: it must be ignored.
    client.manager->SendToServer(ReadyMessage{});
    client.manager->SendToServer(AddPlayerMessage{});
    Frames(3);
    EXPECT_FALSE(server.manager->serverConnections()[0]->isReady);
    EXPECT_TRUE(server.Counters().empty());
    ScopedLogCapture logs;
    // 660 frames at 1/60 s make 11 simulated seconds, enough to pass the authentication time
    // limit. A smaller count could end before the server drops the connection.
    Frames(60 * 11);
    EXPECT_TRUE(logs.Contains("did not authenticate in time"));
    EXPECT_TRUE(server.manager->serverConnections().empty());
    EXPECT_FALSE(client.manager->isClientActive());
}

TEST_F(ReplicationFixture, MalformedAndUnknownMessagesAreDropped) {
    Peer& server = AddPeer();
    Peer& client = AddPeer();
    server.manager->StartServer();
    client.manager->StartClient();
    Frames(6);
    ScopedLogCapture logs;
    NetworkConnection* c = client.manager->clientConnection();
    // The id is read low byte first, so 0x34, 0x12 is reported as 0x1234.
    std::vector<uint8_t> unknown{0x34, 0x12, 1, 2, 3};
    c->SendRaw(unknown, Channel::Reliable);
    auto call = EncodeMessage(CallMessage{1, 0, Counter::kAdd.info.id(), {0xFF}});
    ASSERT_TRUE(call);
    // Losing its last byte makes an otherwise well-formed call end early, so decoding it fails.
    call->pop_back();  // truncated
    c->SendRaw(*call, Channel::Reliable);
    // This one decodes properly, but no object has netId 999, so it fails later, when the call is
    // looked up.
    c->Send(CallMessage{999, 0, Counter::kAdd.info.id(), {}});
    Frames(3);
    EXPECT_TRUE(logs.Contains("unknown id 0x1234"));
    EXPECT_TRUE(logs.Contains("malformed"));
    EXPECT_TRUE(logs.Contains("unknown call"));
    // Three bad messages in a row are dropped one by one without costing the client its
    // connection.
    EXPECT_EQ(server.manager->serverConnections().size(), 1u);
}

TEST_F(ReplicationFixture, OverEnetOnLoopbackSpawnCallsSyncAndLateJoinerWork) {
    auto useEnet = [](Peer& p) {
        p.manager->transportFactory = [] { return std::make_unique<EnetTransport>(); };
        p.manager->networkAddress = "127.0.0.1";
    };
    // Real sockets need wall-clock time, which stepping alone does not give. Each frame therefore
    // sleeps at least 300 microseconds, so 30 frames leave about 9 ms or more for delivery.
    auto framesWithRealTime = [this](int n) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    };
    Peer& server = AddPeer();
    useEnet(server);
    // Port 0 lets the system pick a free port, which avoids clashes with other processes. The real
    // number is known only after the start, so the clients are configured from boundPort.
    server.manager->networkPort = 0;
    ASSERT_TRUE(server.manager->StartServer().ok());
    uint16_t port = server.manager->boundPort();
    ASSERT_NE(port, 0);
    Peer& a = AddPeer();
    useEnet(a);
    a.manager->networkPort = port;
    ASSERT_TRUE(a.manager->StartClient().ok());
    framesWithRealTime(30);
    Counter* mine = a.LocalPlayer();
    ASSERT_NE(mine, nullptr);
    mine->SendCommand(Counter::kAdd, 7);
    framesWithRealTime(10);
    EXPECT_EQ(*mine->score, 7);

    Peer& late = AddPeer();
    useEnet(late);
    late.manager->networkPort = port;
    late.manager->StartClient();
    framesWithRealTime(30);
    ASSERT_EQ(late.Counters().size(), 2u);
    int sevens = 0;
    // The late peer sees two players: a's with 7 and its own, still at 0. Exactly one comparison
    // adds 1.
    for (auto* c : late.Counters()) sevens += *c->score == 7;
    EXPECT_EQ(sevens, 1);
}

TEST_F(ReplicationFixture, MessagesOfOneFrameTravelAsBatchesInTheirOrderAndALargeOneAlone) {
    Peer& server = AddPeer();
    Peer& client = AddPeer();
    int sends = 0;
    client.manager->transportFactory = [n = net, &sends] {
        return std::make_unique<CountingTransport>(std::make_unique<InMemoryTransport>(n), &sends);
    };
    server.manager->StartServer();
    client.manager->StartClient();
    Frames(6);
    Counter* mine = client.LocalPlayer();
    ASSERT_NE(mine, nullptr);
    Counter* onServer = server.Counters()[0];

    // The handshake and spawn traffic has already been counted by now, so the counter starts again
    // for the commands alone.
    sends = 0;
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) expected.push_back("small " + std::to_string(i));
    // Placed at index 5, the large text has five small ones on each side. To keep the order, the
    // first five must leave before it and the last five after it, which gives three packets.
    expected.insert(expected.begin() + 5, std::string(2 * kMaxBatchBytes, 'x'));
    for (auto& e : expected) ASSERT_TRUE(mine->SendCommand(Counter::kLog, e));
    Frames(2);
    EXPECT_EQ(onServer->serverLog, expected);
    EXPECT_EQ(sends, 3) << "five small, the large one alone, five small";

    // Ten frames of many small commands: never more than a batch's bytes a packet.
    sends = 0;
    onServer->serverLog.clear();
    // All 200 commands are issued before the next step, so they can share packets. Each text has
    // 20 characters; only the letter changes.
    for (int i = 0; i < 200; ++i) mine->SendCommand(Counter::kLog, std::string(20, 'a' + i % 26));
    Frames(2);
    EXPECT_EQ(onServer->serverLog.size(), 200u);
    // The bounds allow 26 to 36 bytes a message, 5200 to 7200 bytes in total, divided by the batch
    // size. The extra 1 covers a last packet that is partly filled.
    EXPECT_GE(sends, 200 * 26 / static_cast<int>(kMaxBatchBytes));
    EXPECT_LE(sends, 200 * 36 / static_cast<int>(kMaxBatchBytes) + 1);
}

TEST_F(ReplicationFixture, BatchThatDoesNotParseKeepsTheMessagesBeforeTheFault) {
    Peer& server = AddPeer();
    Peer& client = AddPeer();
    server.manager->StartServer();
    client.manager->StartClient();
    Frames(6);
    Counter* onServer = server.Counters()[0];
    // Builds one complete encoded kLog call, just as it would travel alone, so it can be placed in
    // a handmade batch.
    auto entry = [&](const std::string& text) {
        RecordWriter args;
        args.WriteString(text);
        return *EncodeMessage(
            CallMessage{onServer->netId(), 0, Counter::kLog.info.id(), args.Take()});
    };
    RecordWriter batch;
    // The batch id goes low byte first, like other message ids, and is written raw because it has
    // no length in front; the entries after it do.
    const uint8_t id[] = {static_cast<uint8_t>(kBatchId & 0xFF),
                          static_cast<uint8_t>(kBatchId >> 8)};
    batch.WriteRaw(id);
    batch.WriteBytes(entry("one"));
    batch.WriteBytes(entry("two"));
    std::vector<uint8_t> packet = batch.Take();
    packet.push_back(200);  // an entry longer than what is left
    ScopedLogCapture logs;
    client.manager->clientConnection()->SendRaw(packet, Channel::Reliable);
    Frames(3);
    // Entries are applied as they are read, so the fault at the end does not undo the two before
    // it.
    EXPECT_EQ(onServer->serverLog, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(logs.Contains("malformed batch"));
    EXPECT_EQ(server.manager->serverConnections().size(), 1u);
}

// A delta that adds entries takes their room from the reader's budget, so a
// peer cannot grow a list past what one record may allocate.
TEST(SyncListDelta, AddsAreChargedToTheRecordsMemoryBudget) {
    // Writes a delta by hand: the number of operations, then for each one its code, a zero and the
    // string. The bytes are copied out because the writer ends with the lambda.
    auto delta = [](uint64_t adds) {
        RecordWriter w;
        w.WriteVarUInt(adds);
        for (uint64_t i = 0; i < adds; ++i) {
            w.WriteByte(static_cast<uint8_t>(SyncListOp::Add));
            w.WriteVarUInt(0);
            Serializer<std::string>::Write(w, std::string());
        }
        return std::vector<uint8_t>(w.View().begin(), w.View().end());
    };
    // Room is charged by the in-memory size of an entry, not by its few bytes on the wire.
    const size_t budget = 10 * sizeof(std::string);
    // Tests both sides of the limit: ten adds use the budget up exactly and pass, the eleventh
    // finds nothing left and fails the whole read.
    for (uint64_t adds : {10u, 11u}) {
        SCOPED_TRACE(std::to_string(adds) + " adds within a budget of ten entries");
        const auto bytes = delta(adds);
        RecordReader r(bytes, budget);
        SyncList<std::string> list;
        const bool ok = list.ReadDelta(r);
        EXPECT_EQ(ok, adds <= 10);
        if (!ok) EXPECT_EQ(r.Error(), RecordError::TooMuchMemory);
    }
}
