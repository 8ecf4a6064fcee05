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

// The largest packet, in bytes, on each channel. Send refuses a larger one; a
// peer that sends a larger one than kMaxPacketBytes is not heard any further
// and times out. A reliable packet may be large: the biggest messages of the
// program, the summaries of every sticker (about 10 MB for 100k stickers),
// travel whole in one, and the transport cuts it into datagrams and joins them
// again. An unreliable packet that needs many datagrams is lost with any of
// them, so that channel keeps a smaller limit. What a packet can make a reader
// allocate is bounded by the reader's memory budget (kMaxDecodedBytes), not by
// these limits.
inline constexpr size_t kMaxReliablePacketBytes = 16 * 1024 * 1024;
inline constexpr size_t kMaxUnreliablePacketBytes = 8 * 1024 * 1024;
// The largest packet either way: what a receiving transport accepts at most.
inline constexpr size_t kMaxPacketBytes = kMaxReliablePacketBytes;

constexpr size_t MaxPacketBytes(Channel channel) {
    return channel == Channel::Reliable ? kMaxReliablePacketBytes : kMaxUnreliablePacketBytes;
}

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
