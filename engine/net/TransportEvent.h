// SPDX-License-Identifier: MIT
#pragma once
// Value types shared by every transport: connection ids, channels, the
// events a poll yields and the result of starting.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::net {

// Names one connection in this process. Ids are unique across all transports
// of the process and never reused, so a server can poll a remote transport and
// its host's local connection side by side. 0 is no connection.
using ConnectionId = uint32_t;
inline constexpr ConnectionId kNoConnection = 0;

// Hands out the next connection id; safe from any thread.
ConnectionId AllocateConnectionId();

enum class Channel : uint8_t {
    Reliable = 0,    // reliable and ordered
    Unreliable = 1,  // may drop; a late packet is dropped rather than reordered
};
inline constexpr int kChannelCount = 2;

// The largest packet, in bytes, either way. Send refuses a larger one; a peer
// that sends one is not heard any further and times out. It bounds what one
// packet can make a reader allocate (a list of records costs a few dozen
// bytes of memory per byte on the wire). The largest packets of the program,
// the summaries of every sticker, stay far below it.
inline constexpr size_t kMaxPacketBytes = 8 * 1024 * 1024;

enum class TransportEventType : uint8_t {
    Connected,     // the connection is open (client: the server accepted; server: a client arrived)
    Data,          // one packet arrived on `channel`
    Disconnected,  // the connection ended, or a client's connect attempt failed; nothing follows
                   // for it
};

struct TransportEvent {
    TransportEventType type = TransportEventType::Data;
    ConnectionId connection = kNoConnection;
    Channel channel = Channel::Reliable;
    std::vector<uint8_t> data;  // Data only: the packet, one message
};

enum class StartError : uint8_t {
    None,
    PortInUse,       // the port is taken on that address
    InvalidAddress,  // the address does not parse or resolve
    AlreadyStarted,  // this transport listens or connects already
    Failed,          // any other failure; see the detail text
};

struct StartResult {
    StartError error = StartError::None;
    std::string detail;  // for the log when not ok
    bool ok() const { return error == StartError::None; }
};

}  // namespace engine::net
