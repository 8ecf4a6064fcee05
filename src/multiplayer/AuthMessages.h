// SPDX-License-Identifier: MIT
#pragma once
// The two records of the join handshake.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/Protocol.h"
#include "src/accounts/UserAccount.h"

namespace Velmara3D::Multiplayer {

// Client to server: who connects (none for a visitor) and with which version.
struct AuthRequestMessage {
    // Defines the two handshake records and how they are serialized. Each Serializer
    // specialization passes its record's fields to WriteFields and ReadFields in the same order,
    // so a field added or moved in Write has to change in Read as well.
    static constexpr std::string_view kTypeName = engine::net::kAuthRequestTypeName;
    std::optional<AccountManagement::UserAccount> AuthUsername;
    std::optional<std::string> ClientVersion;
};

// Server to client: 100 accepted, 128 version refused, 200 account present already.
struct AuthResponseMessage {
    static constexpr std::string_view kTypeName = engine::net::kAuthResponseTypeName;
    // Zero is none of the three codes below, so a default-built response doesn't pass for an
    // accepted one.
    uint8_t code = 0;
    std::string message;
};

// The codes have to fit the uint8_t field that carries them, so 255 is the highest possible value.
inline constexpr uint8_t kAuthAccepted = 100;
inline constexpr uint8_t kAuthVersionRefused = 128;
inline constexpr uint8_t kAuthDuplicateAccount = 200;
inline constexpr const char* kAuthAcceptedText = "Success";
inline constexpr const char* kAuthVersionRefusedText = "Client version not supported";
inline constexpr const char* kAuthDuplicateAccountText = "The player already exists in this room";

}  // namespace Velmara3D::Multiplayer

// Serializer is a template of engine::net, so its specializations have to stand outside
// Velmara3D::Multiplayer.
template <>
struct engine::net::Serializer<Velmara3D::Multiplayer::AuthRequestMessage> {
    static void Write(RecordWriter& w, const Velmara3D::Multiplayer::AuthRequestMessage& m) {
        WriteFields(w, m.AuthUsername, m.ClientVersion);
    }
    static bool Read(RecordReader& r, Velmara3D::Multiplayer::AuthRequestMessage& m) {
        return ReadFields(r, m.AuthUsername, m.ClientVersion);
    }
};

template <>
struct engine::net::Serializer<Velmara3D::Multiplayer::AuthResponseMessage> {
    static void Write(RecordWriter& w, const Velmara3D::Multiplayer::AuthResponseMessage& m) {
        WriteFields(w, m.code, m.message);
    }
    static bool Read(RecordReader& r, Velmara3D::Multiplayer::AuthResponseMessage& m) {
        // The result of ReadFields is passed on; the caller has to check it before using the
        // record.
        return ReadFields(r, m.code, m.message);
    }
};
