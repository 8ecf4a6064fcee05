// SPDX-License-Identifier: MIT
#pragma once
// One line of the room's text chat as it crosses the network, and the 64-bit
// time stamp the server puts on it. A plain value type.
//
// On the wire a chat line is a class record: a presence byte, then
// isSpecialMessage (bool), sentTimeStamp (64-bit signed), message and
// senderUserId (strings), in that order.
//
// The time stamp has bit 63 set (the time is meant to be read as local time)
// and holds in its lower 62 bits the UTC time in 100-nanosecond ticks since
// 0001-01-01 00:00; each reader turns it into its own local time. Local lines
// (admin echoes and replies) carry 0.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/Serializer.h"

namespace Velmara3D::Multiplayer::TextChat {

struct ChatMessage {
    bool isSpecialMessage = false;  // a local line; the server clears it on what clients send
    int64_t sentTimeStamp = 0;      // see above; 0 for local lines
    std::string message;
    std::string senderUserId;

    friend bool operator==(const ChatMessage&, const ChatMessage&) = default;
};

// Ticks of 100 ns from 0001-01-01 to 1970-01-01.
inline constexpr int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;
inline constexpr uint64_t kLocalTimeFlag = uint64_t{1} << 63;
inline constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;

// The stamp of `utc` (system clock time).
int64_t ChatTimeStamp(std::chrono::system_clock::time_point utc);
// The UTC time a stamp names, or none for 0 (a local line). The flag bits
// are ignored.
std::optional<std::chrono::system_clock::time_point> ChatTimeOf(int64_t stamp);
// "HH:mm:ss" of the stamp in this machine's local time ("" for 0).
std::string ChatLocalClockText(int64_t stamp);

// Length of UTF-8 text in UTF-16 code units (a character beyond the basic
// plane counts two), or none when the text is not valid UTF-8.
std::optional<size_t> Utf16Length(std::string_view utf8);

}  // namespace Velmara3D::Multiplayer::TextChat

template <>
struct engine::net::Serializer<Velmara3D::Multiplayer::TextChat::ChatMessage>
    : engine::net::ClassRecordSerializer<Velmara3D::Multiplayer::TextChat::ChatMessage> {
    using ChatMessage = Velmara3D::Multiplayer::TextChat::ChatMessage;
    static constexpr size_t kMinSize = 14;  // presence, bool, 8-byte stamp, two string prefixes
    static void WriteBody(RecordWriter& w, const ChatMessage& m) {
        WriteFields(w, m.isSpecialMessage, m.sentTimeStamp, m.message, m.senderUserId);
    }
    static bool ReadBody(RecordReader& r, ChatMessage& m) {
        return ReadFields(r, m.isSpecialMessage, m.sentTimeStamp, m.message, m.senderUserId);
    }
};
