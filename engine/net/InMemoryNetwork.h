// SPDX-License-Identifier: MIT
#pragma once
// A network inside the process for tests: servers listen on an address and
// port, clients connect to them, and InMemoryTransport carries the packets.
// Nothing touches a socket. The network is shared (std::shared_ptr) by the
// transports on it and lives as long as the last of them. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/net/TransportEvent.h"

namespace engine::net {

class InMemoryTransport;

class InMemoryNetwork {
  public:
    static std::shared_ptr<InMemoryNetwork> Create();

    // The first port handed out for Listen(..., 0, ...).
    static constexpr uint16_t kFirstEphemeralPort = 49152;

  private:
    friend class InMemoryTransport;
    InMemoryNetwork() = default;

    // Binds `server` to address and port; a port of 0 picks a free one and is
    // replaced by it. Fails with PortInUse when taken. An empty address or
    // "0.0.0.0" takes the port on every address.
    StartResult Bind(InMemoryTransport* server, std::string_view address, uint16_t& port);
    void Unbind(InMemoryTransport* server);
    InMemoryTransport* Find(std::string_view address, uint16_t port) const;

    std::map<std::pair<std::string, uint16_t>, InMemoryTransport*> listeners_;
    uint16_t nextPort_ = kFirstEphemeralPort;
};

}  // namespace engine::net
