// SPDX-License-Identifier: MIT
#pragma once
// The interface the network manager talks to: a server that listens for
// clients, or a client with one connection to a server. The manager polls it
// once per frame, dispatches each Data packet by the message id at its start,
// and calls Flush() at the end of the frame. Implementations: EnetTransport
// (UDP), InMemoryTransport (tests), and the host's local connection
// (LocalConnection.h).
//
// Every packet carries exactly one message (which may be the networked-object
// layer's batch of several, see Protocol.h); the transport does not look
// inside. Order on channel 0 is kept per connection. Main thread only; the
// owner keeps the transport alive while it polls, and destroying it closes
// every connection without further events.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/net/TransportEvent.h"

namespace engine::net {

class Transport {
  public:
    virtual ~Transport() = default;

    // Server: listens on `address` ("" or "0.0.0.0" for every interface) and
    // `port` (0: the system picks one; BoundPort() tells which) for at most
    // `maxConnections` clients at once; a client beyond that is turned away
    // without an event here (it sees Disconnected, over UDP possibly just
    // after a Connected).
    virtual StartResult Listen(std::string_view address, uint16_t port, size_t maxConnections) = 0;

    // Client: starts connecting to a server. A later Poll() yields Connected
    // with the connection's id, or Disconnected when the attempt fails.
    virtual StartResult Connect(std::string_view address, uint16_t port) = 0;

    // Queues one packet; false when the connection is unknown, not yet open
    // or being closed, or the packet is above MaxPacketBytes(channel). The bytes are
    // copied.
    virtual bool Send(ConnectionId connection, Channel channel, std::span<const uint8_t> bytes) = 0;

    // Closes a connection after what was queued on it has gone out. This side
    // gets Disconnected for it on its next Poll() and nothing else for it; the
    // other side gets Disconnected once it learns. Unknown ids are ignored.
    virtual void Disconnect(ConnectionId connection) = 0;

    // Takes the next event; false when none is waiting. Call until false.
    virtual bool Poll(TransportEvent& out) = 0;

    // Sends what was queued; called at the end of each frame.
    virtual void Flush() = 0;

    // The port a listening server is bound to; 0 before Listen or for a client.
    virtual uint16_t BoundPort() const = 0;

    // Closes every connection at once (the other sides get Disconnected) and
    // stops listening or connecting; no events follow. The transport can be
    // started again afterwards.
    virtual void Shutdown() = 0;

    // Listening, or connecting or connected as a client.
    virtual bool IsActive() const = 0;

    // The network address of the other side of an open connection, as text
    // ("127.0.0.2"); empty when the transport has none (in memory) or the
    // connection is unknown. Servers count unauthenticated connections by it.
    virtual std::string PeerAddress(ConnectionId) const { return {}; }
};

}  // namespace engine::net
