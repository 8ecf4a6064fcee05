// SPDX-License-Identifier: MIT
#include "engine/net/LocalConnection.h"

namespace engine::net {

LocalConnection CreateLocalConnection() {
    auto network = InMemoryNetwork::Create();
    LocalConnection local{std::make_unique<InMemoryTransport>(network),
                          std::make_unique<InMemoryTransport>(network)};
    // On a private network these cannot fail: the port is free and the
    // server is there.
    local.server->Listen("local", 1, 1);
    local.client->Connect("local", 1);
    return local;
}

}  // namespace engine::net
