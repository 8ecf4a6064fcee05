// SPDX-License-Identifier: MIT
// libFuzzer target for what a peer can send. The first byte picks the side:
//  - a server as the program builds it (the network manager with the real
//    authenticator and the program's player template) takes packets from a
//    client that connects over the in-memory network, optionally after a
//    valid handshake so that the messages of authenticated peers are reached;
//  - a client of that kind, accepted by a scripted server, takes spawn, sync,
//    call and unspawn messages whose payloads are the fuzzer's bytes, and raw
//    packets.
// The rest is a list of chunks: a 16-bit length, a kind byte, the bytes.
// Bit 7 of a chunk's kind puts the chunk's packet into a batch message with
// the chunks of that kind that follow it; the batch goes out before the next
// chunk without that bit (or at the end), so batches reach both sides with
// entries the fuzzer shapes one by one.
// Whatever arrives, nothing may crash or leak, the server keeps running, and
// once the peer is gone the server holds no connection and no account of it.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/net/InMemoryTransport.h"
#include "engine/net/Protocol.h"
#include "engine/net/RecordWriter.h"
#include "scenes/MainScene.h"
#include "src/modes/ModesManager.h"
#include "src/multiplayer/AuthMessages.h"
#include "src/multiplayer/VelmaraNetworkAuthenticator.h"
#include "src/multiplayer/VelmaraNetworkManager.h"

namespace {

using namespace engine;
using namespace engine::net;
using Velmara3D::AccountManagement::UserAccount;
using Velmara3D::Multiplayer::AuthRequestMessage;
using Velmara3D::Multiplayer::AuthResponseMessage;
using Velmara3D::Multiplayer::VelmaraNetworkAuthenticator;
using Velmara3D::Multiplayer::VelmaraNetworkManager;

constexpr double kFrame = 1.0 / 60;
constexpr size_t kMaxChunks = 32;

struct Chunk {
    uint8_t kind = 0;
    std::span<const uint8_t> bytes;
};

std::vector<Chunk> SplitChunks(std::span<const uint8_t> in) {
    std::vector<Chunk> out;
    while (in.size() >= 3 && out.size() < kMaxChunks) {
        const size_t length = in[0] | (size_t{in[1]} << 8);
        Chunk c;
        c.kind = in[2];
        in = in.subspan(3);
        c.bytes = in.first(std::min(length, in.size()));
        in = in.subspan(c.bytes.size());
        out.push_back(c);
    }
    return out;
}

// A peer with the program's network manager, authenticator and player template.
struct ProgramPeer {
    Runtime rt;
    VelmaraNetworkManager* manager = nullptr;
    VelmaraNetworkAuthenticator* auth = nullptr;

    explicit ProgramPeer(const std::shared_ptr<InMemoryNetwork>& net) {
        Velmara3D::Scenes::RegisterPlayerTemplate(rt);
        Object* obj = rt.CreateObject("NetworkManager");
        manager = obj->AddComponent<VelmaraNetworkManager>();
        manager->transportFactory = [net] { return std::make_unique<InMemoryTransport>(net); };
        manager->playerTemplate = Velmara3D::Scenes::kPlayerTemplate;
        manager->RegisterSpawnable(Velmara3D::Scenes::kPlayerTemplate);
        manager->networkAddress = "localhost";
        manager->networkPort = 0;
        manager->assignPlayerAccount = [](Object& player, const std::optional<UserAccount>& account) {
            if (auto* modes = player.GetComponent<Velmara3D::Modes::ModesManager>())
                modes->SetNetworkuserAccount(account);
        };
        auth = obj->AddComponent<VelmaraNetworkAuthenticator>();
        auth->clientVersion = [] { return std::string("1.0.0"); };
        auth->localAccount = [] { return std::optional<UserAccount>(UserAccount{"fuzz", "7", ""}); };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kFrame);
    }
};

// Polls a bare transport and keeps what it yields.
struct Bare {
    std::unique_ptr<InMemoryTransport> transport;
    ConnectionId connection = kNoConnection;
    bool gone = false;
    std::vector<std::vector<uint8_t>> received;
    void Poll() {
        TransportEvent e;
        while (transport->Poll(e)) {
            if (e.type == TransportEventType::Connected) connection = e.connection;
            if (e.type == TransportEventType::Disconnected) gone = true;
            if (e.type == TransportEventType::Data) received.push_back(std::move(e.data));
        }
    }
    void SendPacket(std::span<const uint8_t> bytes, Channel channel = Channel::Reliable) {
        if (connection != kNoConnection) transport->Send(connection, channel, bytes);
        transport->Flush();
    }
    template <NetworkMessage M>
    void Send(const M& m, bool batched = false) {
        if (auto packet = EncodeMessage(m)) Queue(*packet, batched);
    }

    // Sends the packet now, or holds it as the next entry of a batch: the
    // batch's message id, then each entry as length-prefixed bytes.
    void Queue(std::span<const uint8_t> packet, bool batched, Channel channel = Channel::Reliable) {
        if (!batched) {
            FlushBatch();
            SendPacket(packet, channel);
            return;
        }
        if (batchEntries == 0) {
            batch = RecordWriter();
            const uint8_t header[2] = {static_cast<uint8_t>(kBatchId & 0xFF),
                                       static_cast<uint8_t>(kBatchId >> 8)};
            batch.WriteRaw(header);
            batchChannel = channel;
        }
        batch.WriteBytes(packet);
        ++batchEntries;
    }
    void FlushBatch() {
        if (batchEntries == 0) return;
        batchEntries = 0;
        SendPacket(batch.View(), batchChannel);
    }

    RecordWriter batch;
    size_t batchEntries = 0;
    Channel batchChannel = Channel::Reliable;
};

struct World {
    std::shared_ptr<InMemoryNetwork> net = InMemoryNetwork::Create();
    ProgramPeer server{net};
    ProgramPeer client{net};
    Bare scriptedServer;
    uint16_t serverPort = 0;
    uint64_t round = 0;

    World() {
        if (!server.manager->StartServer().ok()) std::abort();
        serverPort = server.manager->boundPort();
        scriptedServer.transport = std::make_unique<InMemoryTransport>(net);
        if (!scriptedServer.transport->Listen("", 0, 4).ok()) std::abort();
        client.manager->networkPort = scriptedServer.transport->BoundPort();
    }
};

World& TheWorld() {
    static World* world = new World();  // lives for the whole run
    return *world;
}

void FuzzServer(World& w, bool authenticate, const std::vector<Chunk>& chunks) {
    Bare peer;
    peer.transport = std::make_unique<InMemoryTransport>(w.net);
    if (!peer.transport->Connect("localhost", w.serverPort).ok()) std::abort();
    peer.transport->Flush();
    for (int i = 0; i < 3 && peer.connection == kNoConnection; ++i) {
        w.server.Frames(1);
        peer.Poll();
    }
    if (peer.connection == kNoConnection) std::abort();  // the server must take a connection
    if (authenticate) {
        const std::string id = "fuzz-" + std::to_string(w.round);
        peer.Send(AuthRequestMessage{UserAccount{"peer", id, ""}, std::string("1.0.0")});
        w.server.Frames(2);
        peer.Poll();
    }
    // Bit 0 of a chunk's kind picks the channel; bit 1 lets a frame pass
    // after it (otherwise the next chunk arrives in the same frame).
    for (const Chunk& c : chunks) {
        peer.Queue(c.bytes, (c.kind & 0x80) != 0,
                   (c.kind & 1) ? Channel::Unreliable : Channel::Reliable);
        if (c.kind & 2) {
            peer.FlushBatch();
            w.server.Frames(1);
            peer.Poll();
        }
    }
    peer.FlushBatch();
    w.server.Frames(1);
    peer.transport->Shutdown();
    w.server.Frames(2);
    if (!w.server.manager->isServerActive()) std::abort();
    if (!w.server.manager->serverConnections().empty()) std::abort();
    if (!w.server.manager->playerAccounts.empty()) std::abort();
    if (!VelmaraNetworkAuthenticator::UserAccounts.empty()) std::abort();
}

void FuzzClient(World& w, const std::vector<Chunk>& chunks) {
    Bare& server = w.scriptedServer;
    server.connection = kNoConnection;
    server.received.clear();
    if (!w.client.manager->StartClient().ok()) std::abort();
    for (int i = 0; i < 4; ++i) {
        w.client.Frames(1);
        server.Poll();
    }
    if (server.connection == kNoConnection) std::abort();
    server.Send(AuthResponseMessage{Velmara3D::Multiplayer::kAuthAccepted, "Success"});
    w.client.Frames(2);
    for (const Chunk& c : chunks) {
        const auto b = c.bytes;
        const uint32_t netId = 1 + (b.empty() ? 0 : b[0] % 4);
        const bool batched = (c.kind & 0x80) != 0;
        switch (c.kind % 5) {
            case 0:
                server.Queue(b, batched);
                break;
            case 1: {
                SpawnMessage m;
                m.netId = netId;
                m.templateId = Velmara3D::Scenes::kPlayerTemplate;
                m.isOwner = (c.kind & 0x10) != 0;
                m.isLocalPlayer = (c.kind & 0x20) != 0;
                m.payload.assign(b.begin(), b.end());
                server.Send(m, batched);
                break;
            }
            case 2:
                server.Send(SyncMessage{netId, {b.begin(), b.end()}}, batched);
                break;
            case 3: {
                CallMessage m;
                m.netId = netId;
                m.componentIndex = b.size() > 1 ? b[1] % 4 : 0;
                m.callId = b.size() > 3 ? static_cast<uint16_t>(b[2] | (b[3] << 8)) : 0;
                if (b.size() > 4) m.payload.assign(b.begin() + 4, b.end());
                server.Send(m, batched);
                break;
            }
            default:
                server.Send(UnspawnMessage{netId}, batched);
                break;
        }
        if (c.kind & 0x40) {
            server.FlushBatch();
            w.client.Frames(1);
            server.Poll();
        }
    }
    server.FlushBatch();
    w.client.Frames(1);
    w.client.manager->StopClient();
    w.client.Frames(2);
    server.Poll();
    if (w.client.manager->isClientActive()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    World& w = TheWorld();
    ++w.round;
    const auto chunks = SplitChunks({data + 1, size - 1});
    if (data[0] & 1)
        FuzzClient(w, chunks);
    else
        FuzzServer(w, (data[0] & 2) != 0, chunks);
    return 0;
}
