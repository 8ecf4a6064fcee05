// SPDX-License-Identifier: MIT
#pragma once
// One end of a connection as the network manager sees it: on the server one
// per client (the host's own client included), on a client the one to its
// server. Owned by the manager; keep its id (or a Ref to the player object),
// not its address, across frames.
//
// What is sent in one frame is held per channel and handed to the transport
// when the manager flushes at the end of the frame: one message as it is,
// several as one BatchMessage (Protocol.h) of at most kMaxBatchBytes; a
// message too large for a batch goes alone, after what was held before it.

#include <any>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "engine/core/Ref.h"
#include "engine/net/Message.h"
#include "engine/net/RecordWriter.h"
#include "engine/net/Transport.h"

namespace engine {
class Object;
}

namespace engine::net {

// Largest batch packet in bytes: it fits one UDP datagram of ENet's default
// MTU, so an unreliable batch is lost or arrives whole.
inline constexpr size_t kMaxBatchBytes = 1200;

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
    // The peer's network address ("" when the transport has none).
    std::string address;
    // Faults of this peer logged so far (unknown, malformed or refused
    // messages); the manager stops logging them at a limit.
    int loggedFaults = 0;

    // Sends one message; false when it cannot be encoded or the transport
    // refuses it.
    template <NetworkMessage M>
    bool Send(const M& message, Channel channel = Channel::Reliable) {
        auto packet = EncodeMessage(message);
        return packet && SendRaw(*packet, channel);
    }
    // Holds a whole message (its id first) for the end of the frame; false
    // without a transport. The transport's own refusal (a closed connection)
    // shows only when the frame is flushed.
    bool SendRaw(std::span<const uint8_t> packet, Channel channel);
    // Hands what is held to the transport (the manager calls it at the end
    // of every frame).
    void FlushBatches();
    // Sends what is held, then asks the transport to close the connection;
    // the manager hears of it at its next poll.
    void Disconnect();

private:
    struct Pending {
        RecordWriter body;       // the batch: its id, then each message as bytes
        size_t count = 0;        // messages in it
        size_t lastOffset = 0;   // where the last message's own bytes start
    };
    void FlushBatch(Channel channel);

    Transport* transport_;
    ConnectionId id_;
    bool isLocal_;
    Pending pending_[kChannelCount];
};

}  // namespace engine::net
