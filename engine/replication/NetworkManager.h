// SPDX-License-Identifier: MIT
#pragma once
// Starts and stops the server, the client and the host (a server with its own
// client in the process, joined by a local connection that delivers in the
// next frame), authenticates connections through the NetworkAuthenticator,
// gives every accepted client that asks a player object, spawns networked
// objects on every ready client, carries remote calls and sends synced
// values at the end of each frame.
//
// One manager per process (`singleton`); the application derives from it and
// overrides the hooks, calling the base first. Messages are polled at the
// Input stage of the frame and sent at its end. Every message id a peer may
// send is in a dispatch table; unknown ids, messages from unauthenticated
// connections (unless allowed), calls on the wrong side and calls on objects
// a sender does not own are dropped with a log line, at most
// kLoggedFaultsPerConnection lines per connection. A connection that stays
// unauthenticated for kAuthTimeoutSeconds is dropped, one whose handshake
// message does not decode at once, and a server with an authenticator holds
// at most kMaxPendingConnectionsPerAddress unauthenticated connections from
// one network address (further ones are closed as they arrive). Main thread
// only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/net/LocalConnection.h"
#include "engine/net/Message.h"
#include "engine/net/Protocol.h"
#include "engine/net/Transport.h"
#include "engine/replication/NetworkAuthenticator.h"
#include "engine/replication/NetworkConnection.h"
#include "engine/replication/NetworkIdentity.h"
#include "engine/replication/RemoteCall.h"

namespace engine::net {

enum class NetworkManagerMode { Offline, ServerOnly, ClientOnly, Host };

inline constexpr double kAuthTimeoutSeconds = 10;
// Lines a server logs about one peer's unknown, malformed or refused
// messages; one more line says that the rest go unlogged.
inline constexpr int kLoggedFaultsPerConnection = 3;
// Connections from one address that may wait for their handshake at once.
// It admits a burst of clients behind one address that complete their
// handshake within a few frames, and keeps silent peers of one host from
// taking the room's places.
inline constexpr size_t kMaxPendingConnectionsPerAddress = 16;

class NetworkManager : public Component {
public:
    static inline NetworkManager* singleton = nullptr;

    // ---- settings
    std::string networkAddress = "localhost";
    uint16_t networkPort = 7777;
    size_t maxConnections = 100;
    std::string playerTemplate;     // template of every player object
    bool autoCreatePlayer = true;   // a client asks for its player once authenticated
    double authTimeoutSeconds = kAuthTimeoutSeconds;
    size_t maxPendingConnectionsPerAddress = kMaxPendingConnectionsPerAddress;
    // Makes the transport for the server and for a remote client; ENet by default.
    std::function<std::unique_ptr<Transport>()> transportFactory;

    NetworkManager();
    ~NetworkManager() override;

    // ---- starting and stopping
    StartResult StartServer();
    StartResult StartHost();
    // Starts connecting to networkAddress:networkPort; OnClientConnect follows
    // once authenticated, OnClientDisconnect if it fails.
    StartResult StartClient();
    void StopServer();
    void StopClient();
    void StopHost();
    NetworkManagerMode mode() const;
    bool isNetworkActive() const { return mode() != NetworkManagerMode::Offline; }
    bool isServerActive() const { return server_ != nullptr; }
    bool isClientActive() const { return client_ != nullptr; }
    // The client's connection is open and authenticated.
    bool isClientConnected() const;
    bool isHost() const { return server_ && client_ && client_->isHost; }
    uint16_t boundPort() const;

    // ---- connections
    NetworkConnection* clientConnection() const;  // the client's connection to its server
    NetworkConnection* FindConnection(ConnectionId id) const;
    std::vector<NetworkConnection*> serverConnections() const;

    // ---- messages of the application
    // Registering a message whose id another message holds is refused with an
    // error line (false); the first keeps the id.
    template <NetworkMessage M>
    bool RegisterServerHandler(std::function<void(NetworkConnection&, const M&)> fn, bool requireAuthentication = true) {
        if (!ClaimMessageId(M::kTypeName)) return false;
        serverHandlers_[MessageIdOf<M>()] = Handler{std::string(M::kTypeName), requireAuthentication,
                                                    [fn](NetworkConnection& c, std::span<const uint8_t> p) {
                                                        auto m = DecodeMessageBody<M>(p);
                                                        if (!m) return false;
                                                        fn(c, *m);
                                                        return true;
                                                    }};
        return true;
    }
    template <NetworkMessage M>
    void UnregisterServerHandler() {
        EraseHandler(serverHandlers_, MessageIdOf<M>(), M::kTypeName);
    }
    template <NetworkMessage M>
    bool RegisterClientHandler(std::function<void(const M&)> fn, bool requireAuthentication = true) {
        if (!ClaimMessageId(M::kTypeName)) return false;
        clientHandlers_[MessageIdOf<M>()] = Handler{std::string(M::kTypeName), requireAuthentication,
                                                    [fn](NetworkConnection&, std::span<const uint8_t> p) {
                                                        auto m = DecodeMessageBody<M>(p);
                                                        if (!m) return false;
                                                        fn(*m);
                                                        return true;
                                                    }};
        return true;
    }
    template <NetworkMessage M>
    void UnregisterClientHandler() {
        EraseHandler(clientHandlers_, MessageIdOf<M>(), M::kTypeName);
    }
    template <NetworkMessage M>
    bool SendToServer(const M& m, Channel channel = Channel::Reliable) {
        NetworkConnection* c = clientConnection();
        return c && c->Send(m, channel);
    }
    // Server: to every ready connection.
    template <NetworkMessage M>
    void SendToReady(const M& m, Channel channel = Channel::Reliable) {
        auto packet = EncodeMessage(m);
        if (!packet) return;
        for (auto* c : serverConnections())
            if (c->isReady) c->SendRaw(*packet, channel);
    }

    // ---- objects
    // Templates a client may build when the server spawns them.
    void RegisterSpawnable(const std::string& templateId) { spawnable_.insert(templateId); }
    // Server: gives the object (which must carry a NetworkIdentity) a network
    // id and sends it to every ready client. False (and a log line) otherwise.
    bool Spawn(Object* obj, NetworkConnection* owner = nullptr);
    bool AddPlayerForConnection(NetworkConnection& conn, Object* player);
    // Server: removes the object from every client; `destroy` also destroys it here.
    void Unspawn(Object* obj, bool destroy = true);
    // The spawned object with this id on this side (server first), or null.
    NetworkIdentity* FindSpawned(uint32_t netId) const;
    std::vector<NetworkIdentity*> spawnedObjects() const;

    // ---- authentication (called by the authenticator)
    void ServerAccept(NetworkConnection& conn);
    void ServerReject(NetworkConnection& conn);
    void ClientAccept();
    void ClientReject();

    // Logs a warning about what a peer sent, up to kLoggedFaultsPerConnection
    // lines for the connection (then one line that the rest go unlogged); a
    // null connection always logs. Text from the peer in `line` must be
    // escaped by the caller (PeerText.h).
    void LogPeerFault(NetworkConnection* conn, std::string_view line);

    // ---- hooks
    virtual void OnStartServer() {}
    virtual void OnStopServer() {}
    virtual void OnStartClient() {}
    virtual void OnStopClient() {}
    virtual void OnStartHost() {}
    virtual void OnStopHost() {}
    // A connection was accepted by the authenticator.
    virtual void OnServerConnect(NetworkConnection& conn) {}
    // A connection ended (also for every connection when the server stops);
    // the base destroys the objects it owned.
    virtual void OnServerDisconnect(NetworkConnection& conn);
    virtual void OnServerReady(NetworkConnection& conn);
    // The base builds `playerTemplate` and adds it for the connection.
    virtual void OnServerAddPlayer(NetworkConnection& conn);
    // The client's connection was accepted; the base asks to be ready and for a player.
    virtual void OnClientConnect();
    // The client's connection ended (also when the client stops).
    virtual void OnClientDisconnect() {}

    // Raised after the hooks, for code that only listens.
    Event<> onClientConnected;
    Event<> onClientDisconnected;

    // Frame steps, run by the manager's runtime system.
    void PollNetwork();
    void FlushNetwork();

    void Awake() override;
    void OnDestroy() override;

private:
    friend class NetworkIdentity;
    friend class NetworkBehaviour;

    struct Handler {
        std::string name;
        bool requireAuthentication = true;
        std::function<bool(NetworkConnection&, std::span<const uint8_t>)> handle;  // false: did not decode
    };
    struct ServerState {
        std::unique_ptr<Transport> transport;
        std::unique_ptr<Transport> local;  // the host's end of its local connection
        std::map<ConnectionId, std::unique_ptr<NetworkConnection>> connections;
        std::unordered_map<uint32_t, Ref<NetworkIdentity>> spawned;
        uint32_t nextNetId = 1;
    };
    struct ClientState {
        std::unique_ptr<Transport> transport;
        std::unique_ptr<NetworkConnection> connection;
        std::unordered_map<uint32_t, Ref<NetworkIdentity>> spawned;
        bool isHost = false;
        bool readySent = false;
    };

    void StopClient(bool notifyDisconnect);
    // Registers the message's name in ProgramWireIds(); false with an error
    // line when another message holds its id.
    static bool ClaimMessageId(std::string_view typeName);
    // Removes the handler of `id` only when it is the named message's.
    static void EraseHandler(std::unordered_map<uint16_t, Handler>& table, uint16_t id, std::string_view typeName) {
        auto it = table.find(id);
        if (it != table.end() && it->second.name == typeName) table.erase(it);
    }
    std::unique_ptr<Transport> MakeTransport();
    void RegisterLayerHandlers();
    void PollServer(Transport& t, bool local);
    void PollClient();
    void DispatchServer(NetworkConnection& conn, std::span<const uint8_t> packet);
    void DispatchServerMessage(NetworkConnection& conn, std::span<const uint8_t> message);
    void DispatchClient(std::span<const uint8_t> packet);
    void DispatchClientMessage(std::span<const uint8_t> message);
    // Whether the server may take a new connection from `address` now.
    bool AdmitsPending(const std::string& address) const;
    void FlushConnections();
    void DropUnauthenticated();
    void ServerConnectionEnded(ConnectionId id);
    void ClientConnectionEnded();

    // spawning and state (NetworkSpawning.cpp)
    SpawnMessage MakeSpawnMessage(NetworkIdentity& id, const NetworkConnection& to) const;
    void SpawnSceneObjects();
    void SendSpawnedTo(NetworkConnection& conn);
    void HandleSpawn(const SpawnMessage& m);
    void HandleUnspawn(const UnspawnMessage& m);
    void HandleServerCall(NetworkConnection& conn, const CallMessage& m);
    void HandleClientCall(const CallMessage& m);
    void HandleSync(const SyncMessage& m);
    void FlushSync();
    bool SendCallFrom(NetworkIdentity& id, uint8_t index, const CallInfo& info, NetworkConnection* target,
                      std::vector<uint8_t> payload);
    void IdentityDestroyed(NetworkIdentity& id);
    void ResetIdentity(NetworkIdentity& id);
    void DestroyClientObjects();

    std::unique_ptr<ServerState> server_;
    std::unique_ptr<ClientState> client_;
    std::unordered_map<uint16_t, Handler> serverHandlers_;
    std::unordered_map<uint16_t, Handler> clientHandlers_;
    std::set<std::string> spawnable_;
    std::set<std::string> pendingCapLogged_;  // addresses whose newcomers were turned away
    std::shared_ptr<RuntimeSystem> system_;
};

}  // namespace engine::net
