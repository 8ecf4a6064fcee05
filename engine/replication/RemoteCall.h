// SPDX-License-Identifier: MIT
#pragma once
// Declarations of remote calls. A call is named by its signature text, whose
// hash gives its 16-bit wire id, and typed by its arguments:
//
//   inline const engine::net::RemoteCall<std::string> kGotoMode{
//       "System.Void Velmara3D.Modes.ModesManager::CmdGotoMode(System.String)",
//       engine::net::CallKind::Command};
//
// Commands go from a client to the server (by default only the object's
// owner may send them), client calls from the server to every ready client,
// the owner included, and targeted calls from the server to one connection.

#include <cstdint>
#include <string_view>

#include "engine/net/TransportEvent.h"
#include "engine/net/WireId.h"

namespace engine::net {

enum class CallKind : uint8_t { Command, ClientRpc, TargetRpc };

struct CallInfo {
    std::string_view signature;
    CallKind kind = CallKind::Command;
    bool requiresOwner = true;  // commands: refuse senders that do not own the object
    Channel channel = Channel::Reliable;
    uint16_t id() const { return CallWireId(signature); }
};

template <class... Args>
struct RemoteCall {
    CallInfo info;
    constexpr RemoteCall(std::string_view signature, CallKind kind, bool requiresOwner = true,
                         Channel channel = Channel::Reliable)
        : info{signature, kind, requiresOwner, channel} {}
};

const char* CallKindName(CallKind k);

}  // namespace engine::net
