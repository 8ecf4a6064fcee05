// SPDX-License-Identifier: MIT
#pragma once
// Framing of one network message: its 16-bit wire id (little-endian), then
// its record. Each transport packet carries exactly one message.
//
// A message type is a struct record with a codec (Serializer<M>) and
//   static constexpr std::string_view kTypeName;  // full type name, hashed into the id

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/net/Serializer.h"
#include "engine/net/WireId.h"

namespace engine::net {

template <class M>
concept NetworkMessage = Serializable<M> && requires {
    { M::kTypeName } -> std::convertible_to<std::string_view>;
};

template <NetworkMessage M>
constexpr uint16_t MessageIdOf() {
    return MessageWireId(M::kTypeName);
}

// Writes the id and record of `message` after what `w` holds already.
template <NetworkMessage M>
void WriteMessage(RecordWriter& w, const M& message) {
    w.WriteUInt16(MessageIdOf<M>());
    Serializer<M>::Write(w, message);
}

// The packet of one message; std::nullopt when the record cannot be written
// (the message must then not be sent).
template <NetworkMessage M>
std::optional<std::vector<uint8_t>> EncodeMessage(const M& message) {
    RecordWriter w;
    WriteMessage(w, message);
    if (!w.Ok()) return std::nullopt;
    return w.Take();
}

// The id at the start of a packet; std::nullopt for a packet under 2 bytes.
inline std::optional<uint16_t> PeekMessageId(std::span<const uint8_t> packet) {
    if (packet.size() < 2) return std::nullopt;
    return static_cast<uint16_t>(packet[0] | (packet[1] << 8));
}

// The record after the id, which must fill the rest of the packet exactly.
// On failure returns std::nullopt and, when `error` is given, the reason
// (RecordError::TrailingBytes for bytes left over).
template <NetworkMessage M>
std::optional<M> DecodeMessageBody(std::span<const uint8_t> packet, RecordError* error = nullptr) {
    auto fail = [&](RecordError e) -> std::optional<M> {
        if (error) *error = e;
        return std::nullopt;
    };
    if (packet.size() < 2) return fail(RecordError::EndOfData);
    RecordReader r(packet.subspan(2));
    M message{};
    if (!Serializer<M>::Read(r, message) || !r.Ok()) return fail(r.Error());
    if (!r.AtEnd()) return fail(RecordError::TrailingBytes);
    if (error) *error = RecordError::None;
    return message;
}

}  // namespace engine::net
