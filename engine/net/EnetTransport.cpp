// SPDX-License-Identifier: MIT
#include "engine/net/EnetTransport.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>

namespace engine::net {

namespace {

// Carries game connections over an ENet host, either as a listening server or as a client with a
// single peer. Sending queues packets on ENet peers, while Poll() services the host and passes its
// events through Translate(), which turns them into transport events or swallows them. The
// connection id ties the two sides together: it sits in the peer's data field and is the key in
// `peers`, and clearing it marks a peer whose later events no longer count. Listen() or Connect()
// must succeed before anything can be sent, and after Shutdown() either may be called again.
constexpr size_t kSparePeers = 8;

// ENet wants one initialisation per process; transports share it.
int gEnetUsers = 0;

// With two transports the count goes 0, 1, 2 and back: ENet starts on the first step up and stops
// on the last step down. The counter has no lock, so transports must be created and destroyed on
// one thread.
void AcquireEnet() {
    if (gEnetUsers++ == 0) enet_initialize();
}

void ReleaseEnet() {
    if (--gEnetUsers == 0) enet_deinitialize();
}

// The data field holds the id itself, not a pointer to it, so nothing is allocated per peer and
// the value must not be dereferenced.
ConnectionId IdOf(const ENetPeer* peer) {
    return static_cast<ConnectionId>(reinterpret_cast<uintptr_t>(peer->data));
}

void SetId(ENetPeer* peer, ConnectionId id) {
    peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
}

bool IsAnyAddress(std::string_view address) {
    return address.empty() || address == "0.0.0.0" || address == "*";
}

bool Resolve(std::string_view address, uint16_t port, ENetAddress& out) {
    out.port = port;
    if (IsAnyAddress(address)) {
        out.host = ENET_HOST_ANY;
        return true;
    }
    return enet_address_set_host(&out, std::string(address).c_str()) == 0;
}

// Whether binding a UDP socket to `address` fails because the port is taken.
// ENet reports a failed bind only as a missing host, so the cause is
// confirmed with a socket of our own.
bool PortTaken(const ENetAddress& address) {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_port = htons(address.port);
    sin.sin_addr.s_addr = address.host;  // ENet keeps it in network order
    // errno is compared before close(), which could overwrite it.
    bool taken =
        ::bind(fd, reinterpret_cast<sockaddr*>(&sin), sizeof sin) != 0 && errno == EADDRINUSE;
    ::close(fd);
    return taken;
}

}  // namespace

struct EnetTransport::Impl {
    enum class Role { None, Server, Client };

    ENetHost* host = nullptr;
    Role role = Role::None;
    size_t maxConnections = 0;
    // The pointers lead into the host's own peer array, so they are valid only while `host`
    // exists.
    std::unordered_map<ConnectionId, ENetPeer*> peers;  // open or opening connections
    std::deque<TransportEvent> local;                   // events this side raised itself
    std::string localAddress;                           // client: bind to this first
    bool inRound = false;     // within a polling round (the last Poll returned true)
    bool serviceDue = false;  // the round needs (another) service of the socket

    ENetPeer* Find(ConnectionId id) const {
        auto it = peers.find(id);
        return it == peers.end() ? nullptr : it->second;
    }

    // ENet keeps a peer for a while after Disconnect(), so its id is cleared too and Translate()
    // drops what still arrives for it. This has to happen before the erase, while Find() can still
    // reach the peer.
    void Forget(ConnectionId id) {
        if (ENetPeer* peer = Find(id)) SetId(peer, kNoConnection);
        peers.erase(id);
    }

    // Turns one ENet event into a transport event; false when it is swallowed.
    bool Translate(ENetEvent& ev, TransportEvent& out);
    bool OnConnect(ENetPeer* peer, TransportEvent& out);
};

bool EnetTransport::Impl::OnConnect(ENetPeer* peer, TransportEvent& out) {
    ConnectionId id = IdOf(peer);
    if (role == Role::Server) {
        // A closing connection has already left `peers` and frees its place at once. With a limit
        // of 4, a fifth client is refused here although the host has 12 peers.
        if (peers.size() >= maxConnections) {
            // Full: turn the newcomer away at once rather than let it time out.
            SetId(peer, kNoConnection);
            enet_peer_disconnect_now(peer, 0);
            return false;
        }
        id = AllocateConnectionId();
        SetId(peer, id);
        peers[id] = peer;
        // Set for each connection, because ENet returns to its defaults when it resets a peer; the
        // 0 keeps ENet's own retry limit.
        enet_peer_timeout(peer, 0, kPeerTimeoutMinimumMs, kPeerTimeoutMaximumMs);
    } else if (!Find(id)) {
        return false;  // a connect attempt this side has abandoned
    }
    out.type = TransportEventType::Connected;
    out.connection = id;
    out.data.clear();
    return true;
}

bool EnetTransport::Impl::Translate(ENetEvent& ev, TransportEvent& out) {
    switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT:
            return OnConnect(ev.peer, out);
        case ENET_EVENT_TYPE_RECEIVE: {
            const ConnectionId id = IdOf(ev.peer);
            const bool known = id != kNoConnection && Find(id);
            if (known) {
                out.type = TransportEventType::Data;
                out.connection = id;
                out.channel = ev.channelID == 0 ? Channel::Reliable : Channel::Unreliable;
                out.data.assign(ev.packet->data, ev.packet->data + ev.packet->dataLength);
            }
            // A received packet belongs to the receiver, so it is freed whether or not its
            // connection is known; `out` has its own copy of the bytes.
            enet_packet_destroy(ev.packet);
            return known;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            const ConnectionId id = IdOf(ev.peer);
            if (id == kNoConnection || !Find(id)) return false;  // closed by this side already
            Forget(id);
            out.type = TransportEventType::Disconnected;
            out.connection = id;
            out.data.clear();
            return true;
        }
        case ENET_EVENT_TYPE_NONE:
            break;
    }
    return false;
}

EnetTransport::EnetTransport() : impl_(std::make_unique<Impl>()) { AcquireEnet(); }

EnetTransport::~EnetTransport() {
    Shutdown();
    ReleaseEnet();
}

StartResult EnetTransport::Listen(std::string_view address, uint16_t port, size_t maxConnections) {
    if (impl_->host) return {StartError::AlreadyStarted, "the transport is started already"};
    ENetAddress bind{};
    if (!Resolve(address, port, bind))
        return {StartError::InvalidAddress, "cannot resolve \"" + std::string(address) + "\""};
    if (maxConnections == 0) return {StartError::Failed, "no connections allowed"};
    // Spare peers, so that a client beyond the limit (or one arriving while a
    // closed connection still holds its peer) is answered and turned away
    // instead of waiting for a time-out.
    errno = 0;
    ENetHost* host = enet_host_create(&bind, maxConnections + kSparePeers, kChannelCount, 0, 0);
    if (!host) {
        // Saved first, since the socket calls in PortTaken() can change errno.
        const int bindErrno = errno;
        if (bindErrno == EADDRINUSE || PortTaken(bind))
            return {StartError::PortInUse, "port " + std::to_string(port) + " is in use"};
        return {StartError::Failed,
                std::string("cannot open the socket: ") + std::strerror(bindErrno)};
    }
    host->maximumPacketSize = kMaxPacketBytes;
    impl_->host = host;
    impl_->role = Impl::Role::Server;
    impl_->maxConnections = maxConnections;
    return {};
}

StartResult EnetTransport::Connect(std::string_view address, uint16_t port) {
    if (impl_->host) return {StartError::AlreadyStarted, "the transport is started already"};
    ENetAddress to{};
    // A wildcard can be bound to but names no server to reach, so it is refused as a destination.
    if (IsAnyAddress(address) || !Resolve(address, port, to))
        return {StartError::InvalidAddress, "cannot resolve \"" + std::string(address) + "\""};
    ENetAddress bindTo{};
    const bool bindLocal = !impl_->localAddress.empty();
    if (bindLocal && !Resolve(impl_->localAddress, 0, bindTo))
        return {StartError::InvalidAddress, "cannot resolve \"" + impl_->localAddress + "\""};
    ENetHost* host = enet_host_create(bindLocal ? &bindTo : nullptr, 1, kChannelCount, 0, 0);
    if (!host) return {StartError::Failed, "cannot open a client socket"};
    host->maximumPacketSize = kMaxPacketBytes;
    ENetPeer* peer = enet_host_connect(host, &to, kChannelCount, 0);
    if (!peer) {
        enet_host_destroy(host);
        return {StartError::Failed, "cannot start connecting"};
    }
    enet_peer_timeout(peer, 0, kPeerTimeoutMinimumMs, kPeerTimeoutMaximumMs);
    // The id exists before the server has answered, and OnConnect() looks it up when the
    // connection opens. `impl_` changes only from here on, so a failed Connect() leaves the
    // transport unstarted and can be repeated.
    const ConnectionId id = AllocateConnectionId();
    SetId(peer, id);
    impl_->host = host;
    impl_->role = Impl::Role::Client;
    impl_->peers[id] = peer;
    return {};
}

bool EnetTransport::Send(ConnectionId connection, Channel channel, std::span<const uint8_t> bytes) {
    ENetPeer* peer = impl_->Find(connection);
    // A client's connection is in `peers` from Connect() on, but takes packets only once ENet has
    // completed its handshake.
    if (!peer || peer->state != ENET_PEER_STATE_CONNECTED) return false;
    if (bytes.size() > MaxPacketBytes(channel)) return false;
    const enet_uint32 flags = channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (!packet) return false;
    // The enum value doubles as the ENet channel number. On success ENet owns the packet and frees
    // it; on failure it is still ours to destroy.
    if (enet_peer_send(peer, static_cast<enet_uint8>(channel), packet) != 0) {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

void EnetTransport::Disconnect(ConnectionId connection) {
    ENetPeer* peer = impl_->Find(connection);
    if (!peer) return;
    // Forgetting the peer first makes Translate() swallow ENet's own disconnect event, so the
    // caller sees only the one queued below. Packets sent earlier still go out, as ENet closes the
    // peer after them.
    impl_->Forget(connection);
    enet_peer_disconnect_later(peer, 0);
    impl_->local.push_back({TransportEventType::Disconnected, connection, Channel::Reliable, {}});
}

bool EnetTransport::Poll(TransportEvent& out) {
    if (!impl_->local.empty()) {
        out = std::move(impl_->local.front());
        impl_->local.pop_front();
        return true;
    }
    if (!impl_->host) return false;
    ENetEvent ev;
    if (!impl_->inRound) {
        impl_->inRound = true;
        impl_->serviceDue = true;
    }
    while (true) {
        if (impl_->serviceDue) {
            impl_->serviceDue = false;
            if (enet_host_service(impl_->host, &ev, 0) <= 0) break;
            // A service reads every waiting datagram and then yields the first
            // event of the queue, unless a connect or disconnect stopped it
            // early: then another service reads the rest.
            if (ev.type != ENET_EVENT_TYPE_RECEIVE) impl_->serviceDue = true;
            // A swallowed event must not end the call, because false tells the caller that the
            // round is over.
            if (impl_->Translate(ev, out)) return true;
            continue;
        }
        if (enet_host_check_events(impl_->host, &ev) <= 0) {
            if (impl_->serviceDue) continue;
            break;
        }
        if (impl_->Translate(ev, out)) return true;
    }
    impl_->inRound = false;
    return false;
}

void EnetTransport::Flush() {
    if (impl_->host) enet_host_flush(impl_->host);
}

uint16_t EnetTransport::BoundPort() const {
    if (!impl_->host || impl_->role != Impl::Role::Server) return 0;
    ENetAddress bound{};
    // The socket is asked because Listen() with port 0 lets the system choose the port.
    if (enet_socket_get_address(impl_->host->socket, &bound) != 0) return 0;
    return bound.port;
}

void EnetTransport::Shutdown() {
    if (!impl_->host) return;
    // Every peer that is not idle is told, also those closing after Disconnect().
    ENetHost* host = impl_->host;
    for (ENetPeer* peer = host->peers; peer < host->peers + host->peerCount; ++peer) {
        SetId(peer, kNoConnection);
        // This form sends the notice without waiting for queued packets and raises no event on
        // this side.
        if (peer->state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(peer, 0);
    }
    impl_->peers.clear();
    impl_->local.clear();
    impl_->inRound = false;
    enet_host_flush(host);
    enet_host_destroy(host);
    impl_->host = nullptr;
    impl_->role = Impl::Role::None;
}

// A client stays active even after its connection has dropped, so it needs Shutdown() before the
// next Connect().
bool EnetTransport::IsActive() const { return impl_->host != nullptr; }

// Gives the address without the port. It is empty once the connection is forgotten, so a client's
// address has to be read before its Disconnected event is polled.
std::string EnetTransport::PeerAddress(ConnectionId connection) const {
    ENetPeer* peer = impl_->Find(connection);
    if (!peer) return {};
    char text[64];
    if (enet_address_get_host_ip(&peer->address, text, sizeof text) != 0) return {};
    return text;
}

// Only Connect() reads this, so a change applies to the next start; Shutdown() keeps it.
void EnetTransport::SetLocalAddress(std::string address) {
    impl_->localAddress = std::move(address);
}

uint64_t EnetTransport::TotalSentBytes() const { return impl_->host ? impl_->host->totalSentData : 0; }

uint32_t EnetTransport::RoundTripTimeMs(ConnectionId connection) const {
    ENetPeer* peer = impl_->Find(connection);
    return peer ? peer->roundTripTime : 0;
}

}  // namespace engine::net
