// SPDX-License-Identifier: MIT
#pragma once
// A transport over an InMemoryNetwork, for tests and the host's local
// connection. Like a remote connection, nothing arrives during the call that
// sends it: what a transport sends (packets, connect requests, disconnects) is
// held until its next Flush() or the first Poll() of its next polling round,
// and the other side sees it at its next Poll(). So when each side polls at
// the start of a frame and flushes at its end, a message sent in one frame
// arrives in the next, and replies sent while handling events never arrive in
// the same round. Both channels are delivered in order and nothing is lost.
// Main thread only; see Transport for the contract.

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/net/InMemoryNetwork.h"
#include "engine/net/Transport.h"

namespace engine::net {

class InMemoryTransport final : public Transport {
  public:
    explicit InMemoryTransport(std::shared_ptr<InMemoryNetwork> network);
    ~InMemoryTransport() override;
    InMemoryTransport(const InMemoryTransport&) = delete;
    InMemoryTransport& operator=(const InMemoryTransport&) = delete;

    StartResult Listen(std::string_view address, uint16_t port, size_t maxConnections) override;
    StartResult Connect(std::string_view address, uint16_t port) override;
    bool Send(ConnectionId connection, Channel channel, std::span<const uint8_t> bytes) override;
    void Disconnect(ConnectionId connection) override;
    bool Poll(TransportEvent& out) override;
    void Flush() override;
    uint16_t BoundPort() const override { return listening_ ? port_ : 0; }
    void Shutdown() override;
    bool IsActive() const override { return listening_ || !links_.empty(); }

    // Open connections (closing ones excluded).
    size_t ConnectionCount() const;

  private:
    enum class LinkState { Connecting, Open, Closing };
    struct Link {
        LinkState state = LinkState::Connecting;
        InMemoryTransport* other = nullptr;
        ConnectionId otherId = kNoConnection;
    };
    enum class OutKind { Connect, Data, Disconnect };
    struct Outgoing {
        OutKind kind;
        ConnectionId from;
        Channel channel = Channel::Reliable;
        std::vector<uint8_t> data;
    };

    void Deliver(const Outgoing& item);
    void AcceptConnect(ConnectionId from);
    void Push(TransportEventType type, ConnectionId id, Channel channel = Channel::Reliable,
              std::vector<uint8_t> data = {});
    // Called by the other side of a link when that side goes away at once.
    void DropLink(ConnectionId id);

    std::shared_ptr<InMemoryNetwork> network_;
    std::unordered_map<ConnectionId, Link> links_;
    std::deque<Outgoing> outbox_;
    std::deque<TransportEvent> inbox_;
    bool listening_ = false;
    bool polling_ = false;  // inside a polling round (the last Poll returned true)
    uint16_t port_ = 0;
    size_t maxConnections_ = 0;
    std::string connectAddress_;
    uint16_t connectPort_ = 0;
};

}  // namespace engine::net
