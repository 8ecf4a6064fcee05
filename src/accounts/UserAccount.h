// SPDX-License-Identifier: MIT
#pragma once
// The identity of a user as it crosses the network: the handshake, each
// player's mode stack, the player list, chat lines and stickers carry it.
// A plain value type. Where an account may be missing (a visitor), code holds
// a std::optional<UserAccount>; on the wire that is the class record: a
// presence byte (0 for none), then userName, userId, avatarPath as strings.

#include <optional>
#include <string>

#include "engine/net/Serializer.h"

namespace Velmara3D::AccountManagement {

struct UserAccount {
    std::string userName;    // display name
    std::string userId;      // the web API's user id as text
    std::string avatarPath;  // avatar picture below the web API's base address; empty for none

    // Equal when both have a user id and the ids are equal (ordinal). An
    // account without id equals nothing, not even itself; two missing
    // accounts (empty optionals) do compare equal.
    friend bool operator==(const UserAccount& a, const UserAccount& b) {
        return !a.userId.empty() && a.userId == b.userId;
    }
};

}  // namespace Velmara3D::AccountManagement

template <>
struct engine::net::Serializer<Velmara3D::AccountManagement::UserAccount>
    : engine::net::ClassRecordSerializer<Velmara3D::AccountManagement::UserAccount> {
    using UserAccount = Velmara3D::AccountManagement::UserAccount;
    static constexpr size_t kMinSize = 7;  // presence byte and three string prefixes
    static void WriteBody(RecordWriter& w, const UserAccount& a) {
        WriteFields(w, a.userName, a.userId, a.avatarPath);
    }
    static bool ReadBody(RecordReader& r, UserAccount& a) {
        return ReadFields(r, a.userName, a.userId, a.avatarPath);
    }
};
