// SPDX-License-Identifier: MIT
#pragma once
// Transport over ENet (UDP): channel 0 reliable and ordered, channel 1
// unreliable and sequenced. A peer that stops answering is dropped after
// between kPeerTimeoutMinimumMs and kPeerTimeoutMaximumMs, depending on how
// many retries went unanswered; it then shows as Disconnected.
// IPv4 only. Main thread only; see Transport for the contract.
//
// The host's socket is serviced (queued packets sent, arrived datagrams read)
// once per polling round, at the first Poll() after one that returned false;
// the calls after it hand out the events that service brought. Only a round
// that brings connects or disconnects services again, since those stop a
// service early. A frame that polls until false and flushes at its end
// touches the socket about twice, however many peers and packets there are.

#include <cstdint>
#include <memory>

#include "engine/net/Transport.h"

namespace engine::net {

inline constexpr uint32_t kPeerTimeoutMinimumMs = 5000;
inline constexpr uint32_t kPeerTimeoutMaximumMs = 30000;

class EnetTransport final : public Transport {
  public:
    EnetTransport();
    ~EnetTransport() override;
    EnetTransport(const EnetTransport&) = delete;
    EnetTransport& operator=(const EnetTransport&) = delete;

    // Fails with StartError::PortInUse when another socket holds the port.
    StartResult Listen(std::string_view address, uint16_t port, size_t maxConnections) override;
    // Resolves `address` at once (a host name blocks while it is looked up).
    // The client's socket is bound to `localAddress` when one is set.
    StartResult Connect(std::string_view address, uint16_t port) override;
    bool Send(ConnectionId connection, Channel channel, std::span<const uint8_t> bytes) override;
    void Disconnect(ConnectionId connection) override;
    bool Poll(TransportEvent& out) override;
    void Flush() override;
    uint16_t BoundPort() const override;
    void Shutdown() override;
    bool IsActive() const override;
    std::string PeerAddress(ConnectionId connection) const override;

    // Client: the local IPv4 address its socket binds to before Connect
    // ("127.0.0.5"); empty lets the system choose. Load tools spread their
    // clients over several loopback addresses with it.
    void SetLocalAddress(std::string address);

    // Bytes this transport has sent since it started (UDP payload, ENet's
    // headers included); 0 when not started.
    uint64_t TotalSentBytes() const;

    // Smoothed round-trip time of a connection in milliseconds; 0 when unknown.
    uint32_t RoundTripTimeMs(ConnectionId connection) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
