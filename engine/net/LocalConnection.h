// SPDX-License-Identifier: MIT
#pragma once
// The connection between a host's server and its own client, inside the
// process. It behaves like a remote one: both ends see Connected at their first
// polls, and a message sent in one frame (poll at the frame's start, flush at
// its end) arrives in the next. The server polls `server` beside its remote
// transport; connection ids never collide across transports.

#include <memory>

#include "engine/net/InMemoryTransport.h"

namespace engine::net {

struct LocalConnection {
    std::unique_ptr<InMemoryTransport> server;  // listening for this one client
    std::unique_ptr<InMemoryTransport> client;  // connecting to `server`
};

// Both ends on a network of their own; either may be destroyed first (the
// other then sees Disconnected).
LocalConnection CreateLocalConnection();

}  // namespace engine::net
