// SPDX-License-Identifier: MIT
#pragma once
// Transport over ENet (UDP): channel 0 reliable and ordered, channel 1
// unreliable and sequenced. A peer that stops answering is dropped after
// between kPeerTimeoutMinimumMs and kPeerTimeoutMaximumMs, depending on how
// many retries went unanswered; it then shows as Disconnected.
// IPv4 only. Main thread only; see Transport for the contract.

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
    StartResult Connect(std::string_view address, uint16_t port) override;
    bool Send(ConnectionId connection, Channel channel, std::span<const uint8_t> bytes) override;
    void Disconnect(ConnectionId connection) override;
    bool Poll(TransportEvent& out) override;
    void Flush() override;
    uint16_t BoundPort() const override;
    void Shutdown() override;
    bool IsActive() const override;

    // Smoothed round-trip time of a connection in milliseconds; 0 when unknown.
    uint32_t RoundTripTimeMs(ConnectionId connection) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
