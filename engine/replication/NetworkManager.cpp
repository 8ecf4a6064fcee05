// SPDX-License-Identifier: MIT
#include "engine/replication/NetworkManager.h"

#include "engine/core/Object.h"
#include "engine/net/EnetTransport.h"
#include "engine/net/WireIdRegistry.h"
#include "engine/replication/NetworkBehaviour.h"

namespace engine::net {
namespace {

// Polls the manager at the start of the frame and sends at its end.
class NetworkSystem : public RuntimeSystem {
public:
    explicit NetworkSystem(NetworkManager* m) : manager_(m) {}
    void OnStage(FrameStage stage, Runtime&) override {
        NetworkManager* m = manager_.get();
        // The runtime shares ownership of this system, so a stage may still reach it after the
        // manager is gone; the Ref then yields null and the frame is skipped.
        if (!m) return;
        if (stage == FrameStage::Input) m->PollNetwork();
        if (stage == FrameStage::EndOfFrame) m->FlushNetwork();
    }

private:
    Ref<NetworkManager> manager_;
};

std::string Hex(uint16_t id) {
    char buf[8];
    // Pads to four digits, so 255 becomes 0x00FF. The text is at most six characters and a
    // terminator, which fits the buffer.
    std::snprintf(buf, sizeof buf, "0x%04X", id);
    return buf;
}

}  // namespace

bool NetworkManager::ClaimMessageId(std::string_view typeName) {
    WireIdRegistration r = ProgramWireIds().Register(WireIdKind::Message, typeName);
    if (!r.ok) Log::Error("[NetworkManager] " + r.error);
    return r.ok;
}

NetworkManager::NetworkManager() = default;
NetworkManager::~NetworkManager() = default;

void NetworkManager::Awake() {
    if (singleton && singleton != this) Log::Warning("[NetworkManager.Awake] a second network manager replaces the first.");
    singleton = this;
    system_ = std::make_shared<NetworkSystem>(this);
    runtime().AddSystem(system_);
    // Linked here for an authenticator that is already on the object; StartServer and StartClient
    // link again, which covers one added later.
    if (auto* a = object().GetComponent<NetworkAuthenticator>()) a->manager_ = Ref<NetworkManager>(this);
}

void NetworkManager::OnDestroy() {
    // Covers every mode: StopClient and StopServer each return at once when their side is not
    // running. It comes before the system is removed and the singleton cleared, so the stop hooks
    // still find both.
    StopHost();
    if (system_) runtime().RemoveSystem(system_.get());
    if (singleton == this) singleton = nullptr;
}

std::unique_ptr<Transport> NetworkManager::MakeTransport() {
    if (transportFactory) return transportFactory();
    return std::make_unique<EnetTransport>();
}

NetworkManagerMode NetworkManager::mode() const {
    if (server_ && client_) return NetworkManagerMode::Host;
    if (server_) return NetworkManagerMode::ServerOnly;
    if (client_) return NetworkManagerMode::ClientOnly;
    return NetworkManagerMode::Offline;
}

bool NetworkManager::isClientConnected() const {
    // An open connection is not enough: this stays false during the handshake and turns true in
    // ClientAccept.
    return client_ && client_->connection && client_->connection->isAuthenticated;
}

uint16_t NetworkManager::boundPort() const {
    return server_ && server_->transport ? server_->transport->BoundPort() : 0;
}

NetworkConnection* NetworkManager::clientConnection() const {
    return client_ ? client_->connection.get() : nullptr;
}

NetworkConnection* NetworkManager::FindConnection(ConnectionId id) const {
    if (!server_) return nullptr;
    auto it = server_->connections.find(id);
    return it == server_->connections.end() ? nullptr : it->second.get();
}

std::vector<NetworkConnection*> NetworkManager::serverConnections() const {
    std::vector<NetworkConnection*> out;
    if (server_)
        for (auto& [id, c] : server_->connections) out.push_back(c.get());
    return out;
}

NetworkAuthenticator* FindAuthenticator(Object& o) { return o.GetComponent<NetworkAuthenticator>(); }

// ------------------------------------------------------------------ start/stop

StartResult NetworkManager::StartServer() {
    if (server_) return {StartError::AlreadyStarted, "the server runs already"};
    auto transport = MakeTransport();
    // Listens on a local transport first and creates the server state only on success, so a failed
    // start leaves the manager as it was and runs no hooks.
    StartResult r = transport->Listen("", networkPort, maxConnections);
    if (!r.ok()) return r;
    server_ = std::make_unique<ServerState>();
    server_->transport = std::move(transport);
    // Installs the client handlers as well as the server ones, which is why StartHost does not
    // register any for its own client.
    RegisterLayerHandlers();
    if (auto* a = FindAuthenticator(object())) {
        a->manager_ = Ref<NetworkManager>(this);
        a->OnStartServer();
    }
    // Runs before the OnStartServer hook, so the hook can already work with the scene's networked
    // objects.
    SpawnSceneObjects();
    OnStartServer();
    return r;
}

StartResult NetworkManager::StartHost() {
    StartResult r = StartServer();
    if (!r.ok()) return r;
    LocalConnection pair = CreateLocalConnection();
    // The two ends are only put in place here. The client has no connection object until
    // PollClient takes a Connected event from its end, so code run right after StartHost must not
    // expect one.
    server_->local = std::move(pair.server);
    client_ = std::make_unique<ClientState>();
    client_->transport = std::move(pair.client);
    client_->isHost = true;
    if (auto* a = FindAuthenticator(object())) a->OnStartClient();
    OnStartClient();
    OnStartHost();
    return r;
}

StartResult NetworkManager::StartClient() {
    if (client_) return {StartError::AlreadyStarted, "the client runs already"};
    auto transport = MakeTransport();
    StartResult r = transport->Connect(networkAddress, networkPort);
    if (!r.ok()) return r;
    client_ = std::make_unique<ClientState>();
    client_->transport = std::move(transport);
    RegisterLayerHandlers();
    if (auto* a = FindAuthenticator(object())) {
        a->manager_ = Ref<NetworkManager>(this);
        a->OnStartClient();
    }
    OnStartClient();
    return r;
}

// Disconnect callbacks run only if a connection had been opened. ClientConnectionEnded passes true
// instead, so a failed connect attempt is reported as well.
void NetworkManager::StopClient() { StopClient(client_ && client_->connection != nullptr); }

void NetworkManager::StopClient(bool notifyDisconnect) {
    if (!client_) return;
    bool wasConnected = notifyDisconnect;
    bool host = client_->isHost;
    if (auto* a = FindAuthenticator(object())) a->OnStopClient();
    // On a host the objects also belong to the running server, so they stay alive and the loop
    // below only ends their client role.
    if (!host) DestroyClientObjects();
    for (auto& [netId, ref] : client_->spawned)
        if (auto* id = ref.get()) {
            // The callbacks run before the flags are cleared, so a behaviour can still ask in
            // OnStopClient whether it was owned or the local player.
            for (auto* b : id->behaviours()) b->OnStopClient();
            id->isClient_ = id->isOwned_ = id->isLocalPlayer_ = false;
        }
    if (client_->connection) client_->connection->FlushBatches();
    if (client_->transport) client_->transport->Shutdown();
    // The state is gone before the hooks below run, so they see the client as stopped and may
    // start a new one without getting AlreadyStarted.
    client_.reset();
    OnStopClient();
    if (wasConnected) {
        OnClientDisconnect();
        onClientDisconnected();
    }
}

void NetworkManager::StopServer() {
    if (!server_) return;
    // The host's client goes first, while the server state and the shared objects still exist.
    if (client_ && client_->isHost) StopClient();
    // Every connection is told, the local one included, before the transports close.
    std::vector<ConnectionId> ids;
    for (auto& [id, c] : server_->connections) ids.push_back(id);
    // Works from copied ids because each call erases its entry from the connection map, which
    // would break a loop over the map itself.
    for (ConnectionId id : ids) ServerConnectionEnded(id);
    std::vector<Ref<NetworkIdentity>> objs;
    // Copied as Refs because OnStopServer and Destroy can run code that changes the spawned map or
    // removes other objects; one that is gone by its turn yields null and is skipped.
    for (auto& [netId, ref] : server_->spawned) objs.push_back(ref);
    for (auto& ref : objs)
        if (auto* id = ref.get()) {
            for (auto* b : id->behaviours()) b->OnStopServer();
            // Read before the reset, and it decides the object's fate: one placed in a scene stays
            // and can be spawned by a later start, while one made from a template is destroyed.
            bool sceneObject = id->sceneId != 0;
            ResetIdentity(*id);
            if (!sceneObject) runtime().Destroy(&id->object());
        }
    if (auto* a = FindAuthenticator(object())) a->OnStopServer();
    pendingCapLogged_.clear();
    if (server_->transport) server_->transport->Shutdown();
    if (server_->local) server_->local->Shutdown();
    server_.reset();
    OnStopServer();
}

void NetworkManager::StopHost() {
    // Read first, because once both sides have stopped the manager no longer counts as a host.
    bool host = isHost();
    StopClient();
    StopServer();
    if (host) OnStopHost();
}

// ------------------------------------------------------------------ polling

void NetworkManager::PollNetwork() {
    if (server_) {
        PollServer(*server_->transport, false);
        // The server is tested again after each step, since a handler or hook run by the poll
        // before may have stopped it.
        if (server_ && server_->local) PollServer(*server_->local, true);
        if (server_) DropUnauthenticated();
    }
    if (client_) PollClient();
}

void NetworkManager::FlushNetwork() {
    // The order matters: FlushSync produces messages, FlushConnections hands the held batches to
    // the transports, and the transports flush last. Any other order would leave some of this
    // frame's data waiting for the next.
    if (server_) FlushSync();
    FlushConnections();
    if (server_) {
        server_->transport->Flush();
        if (server_->local) server_->local->Flush();
    }
    if (client_ && client_->transport) client_->transport->Flush();
}

void NetworkManager::PollServer(Transport& t, bool local) {
    TransportEvent e;
    // The condition is tested for each event because handling one may stop the server, and the
    // transport with it. Nothing after the switch may touch the transport or the connection.
    while (server_ && t.Poll(e)) {
        switch (e.type) {
            case TransportEventType::Connected: {
                NetworkAuthenticator* auth = FindAuthenticator(object());
                std::string address = local ? std::string() : t.PeerAddress(e.connection);
                if (auth && !AdmitsPending(address)) {
                    // Its Disconnected event finds no connection and is ignored.
                    if (pendingCapLogged_.size() > kMaxPendingConnectionsPerAddress * 64)
                        pendingCapLogged_.clear();
                    // The insert succeeds only for an address not yet in the set, so repeated
                    // attempts from one address give one line.
                    if (pendingCapLogged_.insert(address).second)
                        Log::Warning("[NetworkManager] " +
                                     std::to_string(maxPendingConnectionsPerAddress) +
                                     " connections from " + address +
                                     " wait for their handshake; further ones are closed.");
                    t.Disconnect(e.connection);
                    break;
                }
                auto conn = std::make_unique<NetworkConnection>(&t, e.connection, local);
                conn->connectedAt = runtime().time().unscaledTime;
                conn->address = std::move(address);
                // Taken before the move, and valid after it because only the pointer moves into
                // the map. The connection is stored before the authenticator runs, so
                // FindConnection already finds it during the hook.
                NetworkConnection& c = *conn;
                server_->connections[e.connection] = std::move(conn);
                if (auth)
                    auth->OnServerAuthenticate(c);
                else
                    ServerAccept(c);
                break;
            }
            case TransportEventType::Data:
                if (auto* c = FindConnection(e.connection)) DispatchServer(*c, e.data);
                break;
            case TransportEventType::Disconnected: ServerConnectionEnded(e.connection); break;
        }
    }
}

void NetworkManager::PollClient() {
    TransportEvent e;
    while (client_ && client_->transport->Poll(e)) {
        switch (e.type) {
            case TransportEventType::Connected:
                // Must exist before the calls below, since ClientAccept does nothing without a
                // connection.
                client_->connection = std::make_unique<NetworkConnection>(client_->transport.get(), e.connection,
                                                                          client_->isHost);
                if (auto* a = FindAuthenticator(object()))
                    a->OnClientAuthenticate();
                else
                    ClientAccept();
                break;
            case TransportEventType::Data: DispatchClient(e.data); break;
            case TransportEventType::Disconnected: ClientConnectionEnded(); break;
        }
    }
}

namespace {
// Calls `each` with every message of a batch packet (its id first); false
// when the batch does not parse (the messages before the fault were handed out).
template <class F>
bool ForEachBatched(std::span<const uint8_t> packet, F&& each) {
    // Skips the batch's own id. The callers have already read that id, so the packet holds at
    // least these two bytes.
    RecordReader r(packet.subspan(2));
    while (!r.AtEnd()) {
        auto n = r.ReadVarUInt();
        // The prefix is the length plus one, so 6 announces 5 bytes and 0 is not a message.
        // Comparing with what remains stops a false length before anything is read.
        if (!n || *n == 0 || *n - 1 > r.Remaining()) return false;
        auto message = r.ReadRaw(static_cast<size_t>(*n - 1));
        // A message too short to hold an id is given the batch id by value_or, so this one test
        // refuses both it and a batch nested inside a batch.
        if (!message || PeekMessageId(*message).value_or(kBatchId) == kBatchId) return false;
        if (!each(*message)) return true;  // the receiver went away
    }
    return r.Ok();
}
}  // namespace

void NetworkManager::LogPeerFault(NetworkConnection* conn, std::string_view line) {
    if (!conn) {
        Log::Warning(line);
        return;
    }
    // With a limit of 5, faults 1 to 5 are logged, the sixth writes the closing line and raises
    // the count to 6, and later ones return here.
    if (conn->loggedFaults > kLoggedFaultsPerConnection) return;
    if (conn->loggedFaults++ < kLoggedFaultsPerConnection) {
        Log::Warning(line);
        return;
    }
    Log::Warning("[NetworkManager] further faults of connection " +
                 std::to_string(conn->connectionId()) + " are not logged.");
}

void NetworkManager::DispatchServer(NetworkConnection& conn, std::span<const uint8_t> packet) {
    // A packet too short for an id also differs from the batch id, so it takes this path and is
    // logged there as having none.
    if (PeekMessageId(packet) != kBatchId) return DispatchServerMessage(conn, packet);
    // Copied because a handler may end the connection, after which conn must not be read. The
    // checks below look the id up and compare addresses only.
    const ConnectionId id = conn.connectionId();
    bool ok = ForEachBatched(packet, [&](std::span<const uint8_t> message) {
        if (FindConnection(id) != &conn) return false;
        DispatchServerMessage(conn, message);
        // Returning false stops the batch without marking it malformed, so the messages left for a
        // closed connection are dropped quietly.
        return FindConnection(id) == &conn;
    });
    if (!ok && FindConnection(id) == &conn)
        LogPeerFault(&conn,
                     "[NetworkManager] dropped the rest of a malformed batch from connection " +
                         std::to_string(id) + ".");
}

void NetworkManager::DispatchServerMessage(NetworkConnection& conn,
                                           std::span<const uint8_t> packet) {
    auto id = PeekMessageId(packet);
    auto it = id ? serverHandlers_.find(*id) : serverHandlers_.end();
    if (it == serverHandlers_.end()) {
        LogPeerFault(&conn, "[NetworkManager] dropped a message with unknown id " +
                                (id ? Hex(*id) : "(none)") + " from connection " +
                                std::to_string(conn.connectionId()) + ".");
        return;
    }
    // Dropped without a log line or a fault count: the message is known and only came too early.
    if (it->second.requireAuthentication && !conn.isAuthenticated) return;  // not yet allowed
    Handler h = it->second;  // the handler may unregister itself
    // Taken before the call, because a successful handshake handler changes isAuthenticated.
    const bool handshake = !h.requireAuthentication && !conn.isAuthenticated;
    try {
        if (h.handle(conn, packet)) return;
        LogPeerFault(&conn, "[NetworkManager] dropped a malformed " + h.name + " from connection " +
                                std::to_string(conn.connectionId()) + ".");
        // A peer that cannot say who it is gets no second try.
        if (handshake && !conn.isAuthenticated) conn.Disconnect();
    } catch (const std::exception& e) {
        // An exception ends only this message. The connection stays open, and the rest of a batch
        // is still dispatched.
        Log::Exception("[NetworkManager] handler of " + h.name, e);
    }
}

void NetworkManager::DispatchClient(std::span<const uint8_t> packet) {
    if (PeekMessageId(packet) != kBatchId) return DispatchClientMessage(packet);
    NetworkConnection* conn = clientConnection();
    bool ok = ForEachBatched(packet, [&](std::span<const uint8_t> message) {
        if (clientConnection() != conn) return false;
        DispatchClientMessage(message);
        return clientConnection() == conn;
    });
    if (!ok && conn && clientConnection() == conn)
        LogPeerFault(conn,
                     "[NetworkManager] dropped the rest of a malformed batch from the server.");
}

void NetworkManager::DispatchClientMessage(std::span<const uint8_t> packet) {
    NetworkConnection* conn = clientConnection();
    auto id = PeekMessageId(packet);
    auto it = id ? clientHandlers_.find(*id) : clientHandlers_.end();
    if (it == clientHandlers_.end()) {
        LogPeerFault(conn, "[NetworkManager] dropped a message with unknown id " +
                               (id ? Hex(*id) : "(none)") + " from the server.");
        return;
    }
    // The null test comes after the unknown-id branch because LogPeerFault accepts a null
    // connection, while the handler needs a real one.
    if (!conn || (it->second.requireAuthentication && !conn->isAuthenticated)) return;
    Handler h = it->second;
    try {
        if (!h.handle(*conn, packet))
            LogPeerFault(conn,
                         "[NetworkManager] dropped a malformed " + h.name + " from the server.");
    } catch (const std::exception& e) {
        Log::Exception("[NetworkManager] handler of " + h.name, e);
    }
}

bool NetworkManager::AdmitsPending(const std::string& address) const {
    // The local connection and transports that report no address come with an empty one; counting
    // those together would make unrelated peers share one limit.
    if (address.empty() || !server_) return true;
    size_t pending = 0;
    for (auto& [id, c] : server_->connections)
        if (!c->isAuthenticated && !c->isLocal() && c->address == address) ++pending;
    // The newcomer is not in the map yet, so with a limit of 3 it is admitted while 2 others wait
    // and refused while 3 do.
    return pending < maxPendingConnectionsPerAddress;
}

void NetworkManager::FlushConnections() {
    if (server_)
        for (auto& [id, c] : server_->connections) c->FlushBatches();
    if (client_ && client_->connection) client_->connection->FlushBatches();
}

void NetworkManager::DropUnauthenticated() {
    double now = runtime().time().unscaledTime;
    for (auto* c : serverConnections()) {
        if (c->isAuthenticated || now - c->connectedAt < authTimeoutSeconds) continue;
        Log::Warning("[NetworkManager] connection " + std::to_string(c->connectionId()) +
                     " did not authenticate in time and is dropped.");
        // Puts the connect time in the future, so the elapsed time is negative and later frames
        // skip this connection until its Disconnected event removes it.
        c->connectedAt = now + 1e9;  // asked once
        c->Disconnect();
    }
}

void NetworkManager::RegisterLayerHandlers() {
    RegisterServerHandler<ReadyMessage>([this](NetworkConnection& c, const ReadyMessage&) { OnServerReady(c); });
    RegisterServerHandler<AddPlayerMessage>([this](NetworkConnection& c, const AddPlayerMessage&) {
        // A repeated request is counted as a peer fault and leaves the present player alone.
        if (c.identity) {
            LogPeerFault(&c, "[NetworkManager] connection " + std::to_string(c.connectionId()) +
                                 " has a player already.");
            return;
        }
        OnServerAddPlayer(c);
    });
    RegisterServerHandler<CallMessage>([this](NetworkConnection& c, const CallMessage& m) { HandleServerCall(c, m); });
    RegisterClientHandler<SpawnMessage>([this](const SpawnMessage& m) { HandleSpawn(m); });
    RegisterClientHandler<UnspawnMessage>([this](const UnspawnMessage& m) { HandleUnspawn(m); });
    RegisterClientHandler<CallMessage>([this](const CallMessage& m) { HandleClientCall(m); });
    RegisterClientHandler<SyncMessage>([this](const SyncMessage& m) { HandleSync(m); });
}

// ------------------------------------------------------------------ connections

void NetworkManager::ServerConnectionEnded(ConnectionId id) {
    if (!server_) return;
    auto it = server_->connections.find(id);
    if (it == server_->connections.end()) return;
    NetworkConnection& conn = *it->second;
    try {
        // Also called for a connection that never authenticated, so an override cannot assume that
        // OnServerConnect ran for it.
        OnServerDisconnect(conn);
    } catch (const std::exception& e) {
        Log::Exception("[NetworkManager.OnServerDisconnect]", e);
    }
    if (!server_) return;
    // Looked up again because the hook may have stopped the server or removed this connection,
    // which would leave the earlier iterator invalid.
    it = server_->connections.find(id);
    if (it == server_->connections.end()) return;
    // An override may keep objects alive that the connection owned. Their owner pointers are
    // cleared before the erase below, or they would point to a destroyed connection.
    for (auto& [netId, ref] : server_->spawned)
        if (auto* ident = ref.get(); ident && ident->owner_ == it->second.get()) ident->owner_ = nullptr;
    it->second->FlushBatches();  // what the hooks sent it, while the transport may still take it
    server_->connections.erase(it);
}

void NetworkManager::ClientConnectionEnded() {
    if (!client_) return;
    // The client is over, also when its connect attempt failed; a host's
    // server goes on without its own client.
    StopClient(true);
}

void NetworkManager::ServerAccept(NetworkConnection& conn) {
    // A second accept is ignored, so OnServerConnect runs once per accepted connection.
    if (conn.isAuthenticated) return;
    conn.isAuthenticated = true;
    OnServerConnect(conn);
}

void NetworkManager::ServerReject(NetworkConnection& conn) {
    // The connection stays in the map until its Disconnected event is polled. With the flag
    // cleared, messages that need authentication are dropped in the meantime.
    conn.isAuthenticated = false;
    conn.Disconnect();
}

void NetworkManager::ClientAccept() {
    NetworkConnection* c = clientConnection();
    if (!c || c->isAuthenticated) return;
    c->isAuthenticated = true;
    OnClientConnect();
    onClientConnected();
}

void NetworkManager::ClientReject() { StopClient(); }

void NetworkManager::OnClientConnect() {
    if (!client_ || client_->readySent) return;
    // Set before sending, so a repeated call cannot ask for a second player. ClientState is new
    // for each start, which lets the next session send again.
    client_->readySent = true;
    SendToServer(ReadyMessage{});
    if (autoCreatePlayer) SendToServer(AddPlayerMessage{});
}

void NetworkManager::OnServerReady(NetworkConnection& conn) {
    if (conn.isReady) return;
    // Changes flushed after isReady is set could reach the new client as deltas for objects it has
    // not been sent yet.
    FlushSync();  // everyone else first gets what changed, then this one the whole state
    conn.isReady = true;
    SendSpawnedTo(conn);
}

void NetworkManager::OnServerAddPlayer(NetworkConnection& conn) {
    if (playerTemplate.empty()) {
        Log::Warning("[NetworkManager.OnServerAddPlayer] no player template is set.");
        return;
    }
    Object* player = runtime().Instantiate(playerTemplate);
    if (player) AddPlayerForConnection(conn, player);
}

void NetworkManager::OnServerDisconnect(NetworkConnection& conn) {
    // A copy, because unspawning an object may take its id out of conn.owned while the loop runs.
    std::vector<uint32_t> owned(conn.owned.begin(), conn.owned.end());
    for (uint32_t netId : owned)
        if (auto* id = FindSpawned(netId)) Unspawn(&id->object(), true);
    conn.owned.clear();
    conn.identity.reset();
}

// ------------------------------------------------------------------ authenticator

void NetworkAuthenticator::OnServerAuthenticate(NetworkConnection& conn) { ServerAccept(conn); }
// Both default hooks accept at once, so a subclass that overrides only one side leaves the other
// open. An override must end in an accept or a reject, or the server drops the connection at the
// timeout.
void NetworkAuthenticator::OnClientAuthenticate() { ClientAccept(); }
void NetworkAuthenticator::ServerAccept(NetworkConnection& conn) {
    // Without a linked manager the call does nothing, so the connection simply stays
    // unauthenticated.
    if (auto* m = manager_.get()) m->ServerAccept(conn);
}
void NetworkAuthenticator::ServerReject(NetworkConnection& conn) {
    if (auto* m = manager_.get()) m->ServerReject(conn);
}
void NetworkAuthenticator::ClientAccept() {
    if (auto* m = manager_.get()) m->ClientAccept();
}
void NetworkAuthenticator::ClientReject() {
    if (auto* m = manager_.get()) m->ClientReject();
}

}  // namespace engine::net
