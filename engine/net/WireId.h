// SPDX-License-Identifier: MIT
#pragma once
// Identities of remote calls and messages on the wire. Both sides compute them
// from text, so they agree on every platform:
//  - a call is named by its signature text, e.g.
//    "System.Void TestModeController::ServerCreateModeObject(System.Int32)";
//    its wire id is the low 16 bits of the text's hash;
//  - a message is named by its type's full name (a nested type after a "+"),
//    e.g. "Velmara3D.Multiplayer.VelmaraNetworkAuthenticator+AuthRequestMessage";
//    its wire id folds the high half of the hash into the low half.
// The hash is 32-bit FNV-1a over the low byte of each UTF-16 code unit of the
// text (only that byte enters, so any text encoding of the same characters
// hashes alike).

#include <cstdint>
#include <string_view>

#include "engine/net/Utf8.h"

namespace engine::net {

inline constexpr uint32_t kFnvOffsetBasis = 2166136261u;
inline constexpr uint32_t kFnvPrime = 16777619u;

constexpr uint32_t WireHash(std::string_view text) {
    uint32_t h = kFnvOffsetBasis;
    ForEachUtf16Unit(text, [&h](uint16_t unit) {
        h ^= static_cast<uint8_t>(unit & 0xFF);
        h *= kFnvPrime;
    });
    return h;
}

constexpr uint16_t CallWireId(std::string_view signature) {
    return static_cast<uint16_t>(WireHash(signature) & 0xFFFF);
}

constexpr uint16_t MessageWireId(std::string_view fullTypeName) {
    uint32_t h = WireHash(fullTypeName);
    return static_cast<uint16_t>((h ^ (h >> 16)) & 0xFFFF);
}

}  // namespace engine::net
