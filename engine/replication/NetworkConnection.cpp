// SPDX-License-Identifier: MIT
#include "engine/replication/NetworkConnection.h"

#include "engine/replication/RemoteCall.h"

namespace engine::net {

bool NetworkConnection::SendRaw(std::span<const uint8_t> packet, Channel channel) {
    return transport_ && transport_->Send(id_, channel, packet);
}

void NetworkConnection::Disconnect() {
    if (transport_) transport_->Disconnect(id_);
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
