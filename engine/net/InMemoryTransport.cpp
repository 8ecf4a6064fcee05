// SPDX-License-Identifier: MIT
#include "engine/net/InMemoryTransport.h"

#include <utility>

namespace engine::net {

// Passes packets between transports in one process by writing straight into the other side's
// inbox. Send(), Connect() and Disconnect() only append to the outbox; Flush() hands each entry to
// Deliver(), which finds the far end through the link and pushes an event there. An open
// connection is a pair of links, one in each transport, each naming the other's transport and id,
// so both have to be removed together.
InMemoryTransport::InMemoryTransport(std::shared_ptr<InMemoryNetwork> network)
    : network_(std::move(network)) {}

InMemoryTransport::~InMemoryTransport() { Shutdown(); }

StartResult InMemoryTransport::Listen(std::string_view address, uint16_t port,
                                      size_t maxConnections) {
    if (IsActive()) return {StartError::AlreadyStarted, "the transport is started already"};
    if (maxConnections == 0) return {StartError::Failed, "no connections allowed"};
    // Bind() replaces a port of 0 in the local parameter, so `port_` below receives the port
    // actually taken.
    StartResult bound = network_->Bind(this, address, port);
    if (!bound.ok()) return bound;
    listening_ = true;
    port_ = port;
    maxConnections_ = maxConnections;
    return {};
}

StartResult InMemoryTransport::Connect(std::string_view address, uint16_t port) {
    if (IsActive()) return {StartError::AlreadyStarted, "the transport is started already"};
    const ConnectionId id = AllocateConnectionId();
    links_[id] = Link{};
    connectAddress_ = std::string(address);
    connectPort_ = port;
    // Success here means only that the request is queued. A missing or full server shows up later
    // as a Disconnected event from AcceptConnect().
    outbox_.push_back({OutKind::Connect, id, Channel::Reliable, {}});
    return {};
}

size_t InMemoryTransport::ConnectionCount() const {
    size_t n = 0;
    for (const auto& [id, link] : links_) n += link.state == LinkState::Open;
    return n;
}

bool InMemoryTransport::Send(ConnectionId connection, Channel channel,
                             std::span<const uint8_t> bytes) {
    auto it = links_.find(connection);
    if (it == links_.end() || it->second.state != LinkState::Open) return false;
    if (bytes.size() > MaxPacketBytes(channel)) return false;
    outbox_.push_back({OutKind::Data, connection, channel, {bytes.begin(), bytes.end()}});
    return true;
}

void InMemoryTransport::Disconnect(ConnectionId connection) {
    auto it = links_.find(connection);
    if (it == links_.end() || it->second.state == LinkState::Closing) return;
    // The link stays in the table as Closing until the queued entry is delivered, so data sent
    // before it still finds the far side, while Send() refuses more.
    it->second.state = LinkState::Closing;
    outbox_.push_back({OutKind::Disconnect, connection, Channel::Reliable, {}});
    Push(TransportEventType::Disconnected, connection);
}

void InMemoryTransport::Push(TransportEventType type, ConnectionId id, Channel channel,
                             std::vector<uint8_t> data) {
    inbox_.push_back({type, id, channel, std::move(data)});
}

void InMemoryTransport::AcceptConnect(ConnectionId from) {
    InMemoryTransport* server = network_->Find(connectAddress_, connectPort_);
    // Only open links count towards the limit: with a limit of 1, a second client is refused until
    // the first link closes.
    if (!server || server->ConnectionCount() >= server->maxConnections_) {
        links_.erase(from);
        Push(TransportEventType::Disconnected, from);
        return;
    }
    const ConnectionId serverSide = AllocateConnectionId();
    server->links_[serverSide] = Link{LinkState::Open, this, from};
    links_[from] = Link{LinkState::Open, server, serverSide};
    server->Push(TransportEventType::Connected, serverSide);
    Push(TransportEventType::Connected, from);
}

void InMemoryTransport::Deliver(const Outgoing& item) {
    auto it = links_.find(item.from);
    if (it == links_.end()) return;  // dropped since it was queued
    if (item.kind == OutKind::Connect) return AcceptConnect(item.from);
    Link& link = it->second;
    if (!link.other) return;
    auto far = link.other->links_.find(link.otherId);
    // A far side that is closing has already reported Disconnected to its user, so it gets neither
    // data nor a second such event.
    const bool farOpen = far != link.other->links_.end() && far->second.state == LinkState::Open;
    if (item.kind == OutKind::Data) {
        if (farOpen)
            link.other->Push(TransportEventType::Data, link.otherId, item.channel, item.data);
        return;
    }
    // Disconnect: the far side learns of it (unless it closed first) and both forget the link.
    if (farOpen) link.other->Push(TransportEventType::Disconnected, link.otherId);
    if (far != link.other->links_.end()) link.other->links_.erase(far);
    // Erased last, because `link` refers into this entry.
    links_.erase(it);
}

void InMemoryTransport::Flush() {
    // Delivery may queue nothing new here, so one pass empties the outbox.
    std::deque<Outgoing> items;
    items.swap(outbox_);
    for (const Outgoing& item : items) Deliver(item);
}

bool InMemoryTransport::Poll(TransportEvent& out) {
    // Flushes only at the start of a round, so replies sent while handling events wait. Callers
    // should poll until false, since only that ends the round.
    if (!polling_) Flush();
    if (inbox_.empty()) {
        polling_ = false;
        return false;
    }
    polling_ = true;
    out = std::move(inbox_.front());
    inbox_.pop_front();
    return true;
}

void InMemoryTransport::DropLink(ConnectionId id) {
    auto it = links_.find(id);
    if (it == links_.end()) return;
    // A closing link raised its Disconnected event in Disconnect() already.
    if (it->second.state == LinkState::Open) Push(TransportEventType::Disconnected, id);
    links_.erase(it);
}

void InMemoryTransport::Shutdown() {
    Flush();  // what was sent before the shutdown still arrives, as over a socket
    // The far sides hold pointers to this transport, so their links must go before it does. Its
    // own user gets no Disconnected events, as the inbox is cleared.
    for (auto& [id, link] : links_)
        if (link.other) link.other->DropLink(link.otherId);
    links_.clear();
    inbox_.clear();
    outbox_.clear();
    if (listening_) network_->Unbind(this);
    listening_ = false;
    polling_ = false;
    port_ = 0;
}

}  // namespace engine::net
