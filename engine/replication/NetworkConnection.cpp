// SPDX-License-Identifier: MIT
#include "engine/replication/NetworkConnection.h"

#include "engine/net/Protocol.h"
#include "engine/replication/RemoteCall.h"

namespace engine::net {

namespace {
constexpr size_t kBatchHeaderBytes = 2;  // the batch's message id
}  // namespace

bool NetworkConnection::SendRaw(std::span<const uint8_t> packet, Channel channel) {
    if (!transport_) return false;
    Pending& p = pending_[static_cast<size_t>(channel)];
    // Its length prefix takes at most 3 bytes at this size.
    const size_t cost = packet.size() + 3;
    // The largest packet that can be held is 1195 bytes: 1195 + 3 + 2 = 1200. At 1196 it goes
    // alone, and flushing first keeps the channel's messages in the order they were sent.
    if (kBatchHeaderBytes + cost > kMaxBatchBytes) {
        FlushBatch(channel);
        return transport_->Send(id_, channel, packet);
    }
    // The body already includes the batch id here, since it is written with the first message.
    if (p.count > 0 && p.body.Size() + cost > kMaxBatchBytes) FlushBatch(channel);
    if (p.count == 0) {
        const uint16_t id = kBatchId;
        const uint8_t header[kBatchHeaderBytes] = {static_cast<uint8_t>(id & 0xFF),
                                                   static_cast<uint8_t>(id >> 8)};
        p.body.WriteRaw(header);
    }
    p.body.WriteBytes(packet);
    // Counted back from the end because the length prefix varies in size. FlushBatch uses it to
    // send a lone message without the batch id and prefix.
    p.lastOffset = p.body.Size() - packet.size();
    ++p.count;
    return true;
}

void NetworkConnection::FlushBatch(Channel channel) {
    Pending& p = pending_[static_cast<size_t>(channel)];
    if (p.count == 0) return;
    std::span<const uint8_t> all = p.body.View();
    if (p.count == 1)
        transport_->Send(id_, channel, all.subspan(p.lastOffset));
    else
        transport_->Send(id_, channel, all);
    // Replaced only after Send, because the span handed over points into this body.
    p.body = RecordWriter(kMaxBatchBytes);
    p.count = 0;
    p.lastOffset = 0;
}

void NetworkConnection::FlushBatches() {
    if (!transport_) return;
    FlushBatch(Channel::Reliable);
    FlushBatch(Channel::Unreliable);
}

void NetworkConnection::Disconnect() {
    if (!transport_) return;
    // Without this, a last message such as a refusal would still be held when the connection
    // closes.
    FlushBatches();
    transport_->Disconnect(id_);
}

const char* CallKindName(CallKind k) {
    switch (k) {
        case CallKind::Command: return "command";
        case CallKind::ClientRpc: return "client call";
        case CallKind::TargetRpc: return "targeted call";
    }
    return "call";
}

}  // namespace engine::net
