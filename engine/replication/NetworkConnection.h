// SPDX-License-Identifier: MIT
#pragma once
// One end of a connection as the network manager sees it: on the server one
// per client (the host's own client included), on a client the one to its
// server. Owned by the manager; keep its id (or a Ref to the player object),
// not its address, across frames.

#include <any>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "engine/core/Ref.h"
#include "engine/net/Message.h"
#include "engine/net/Transport.h"

namespace engine {
class Object;
}

namespace engine::net {

class NetworkConnection {
public:
    NetworkConnection(Transport* transport, ConnectionId id, bool isLocal)
        : transport_(transport), id_(id), isLocal_(isLocal) {}

    ConnectionId connectionId() const { return id_; }
    // The host's in-process connection between its server and its client.
    bool isLocal() const { return isLocal_; }

    bool isAuthenticated = false;
    bool isReady = false;
    // What the authenticator keeps about the connection (the account).
    std::any authenticationData;
    // The player object of this connection (server side).
    Ref<Object> identity;
    // Network ids of the objects this connection owns (server side).
    std::set<uint32_t> owned;
    double connectedAt = 0;  // real time of the connect, seconds

    // Sends one message; false when it cannot be encoded or the transport
    // refuses it.
    template <NetworkMessage M>
    bool Send(const M& message, Channel channel = Channel::Reliable) {
        auto packet = EncodeMessage(message);
        return packet && SendRaw(*packet, channel);
    }
    bool SendRaw(std::span<const uint8_t> packet, Channel channel);
    // Asks the transport to close the connection; the manager hears of it at
    // its next poll.
    void Disconnect();

private:
    Transport* transport_;
    ConnectionId id_;
    bool isLocal_;
};

}  // namespace engine::net
