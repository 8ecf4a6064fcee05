// SPDX-License-Identifier: MIT
#include "engine/net/TransportEvent.h"

#include <atomic>

namespace engine::net {

ConnectionId AllocateConnectionId() {
    // Atomic so that tools running a transport per thread (load tests) stay safe.
    static std::atomic<ConnectionId> next{0};
    return ++next;  // 2^32 - 1 connections before it would wrap to 0
}

}  // namespace engine::net
