// SPDX-License-Identifier: MIT
#include "engine/net/InMemoryNetwork.h"

#include <memory>

namespace engine::net {

namespace {
// Keeps the table of listening transports that clients are matched against. The wildcard spellings
// all become an empty key, so Bind() and Find() treat them alike. Find() tries the exact address
// first and then the wildcard listener on that port. The table holds plain pointers, so a server
// must call Unbind() before it is destroyed.
std::string Normalize(std::string_view address) {
    if (address.empty() || address == "0.0.0.0" || address == "*") return {};
    return std::string(address);
}
}  // namespace

std::shared_ptr<InMemoryNetwork> InMemoryNetwork::Create() {
    return std::shared_ptr<InMemoryNetwork>(new InMemoryNetwork());
}

StartResult InMemoryNetwork::Bind(InMemoryTransport* server, std::string_view address,
                                  uint16_t& port) {
    const std::string key = Normalize(address);
    // A wildcard clashes with every address on its port, while two different named addresses can
    // share port 7000.
    auto taken = [&](uint16_t p) {
        for (const auto& [where, who] : listeners_)
            if (where.second == p && (where.first.empty() || key.empty() || where.first == key))
                return true;
        return false;
    };
    if (port == 0) {
        // Tries each port from 49152 to 65535 at most once, 16384 in all, continuing after the
        // last one handed out.
        for (int tries = 0; tries < 65536 - kFirstEphemeralPort; ++tries) {
            uint16_t candidate = nextPort_;
            nextPort_ = nextPort_ == 65535 ? kFirstEphemeralPort : nextPort_ + 1;
            if (!taken(candidate)) {
                port = candidate;
                break;
            }
        }
        if (port == 0) return {StartError::Failed, "no free port left"};
    } else if (taken(port)) {
        return {StartError::PortInUse, "port " + std::to_string(port) + " is in use"};
    }
    listeners_[{key, port}] = server;
    return {};
}

void InMemoryNetwork::Unbind(InMemoryTransport* server) {
    std::erase_if(listeners_, [server](const auto& entry) { return entry.second == server; });
}

InMemoryTransport* InMemoryNetwork::Find(std::string_view address, uint16_t port) const {
    auto it = listeners_.find({Normalize(address), port});
    if (it == listeners_.end()) it = listeners_.find({std::string(), port});
    return it == listeners_.end() ? nullptr : it->second;
}

}  // namespace engine::net
