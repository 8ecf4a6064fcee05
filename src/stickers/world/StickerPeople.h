// SPDX-License-Identifier: MIT
#pragma once
// What the sticker interface asks about people and times: the signed-in
// user's id (none for a visitor, whose like, reply and post controls stay
// off), the account of an author id, and the clock readings shown on cards,
// dialogs and comments. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "src/accounts/UserAccount.h"
#include "src/web/Task.h"

namespace Velmara3D::Multiplayer::Stickers {

using AuthorLookup = ServerConnection::Task<std::optional<AccountManagement::UserAccount>>;

// The signed-in user's id; none for a visitor or without an account manager.
std::optional<std::string> CurrentUserId();
// The account of `userId` through the account manager (cached there); a
// completed none without an account manager.
AuthorLookup LookUpAuthor(const std::string& userId);
// The clock reading of a record's stamp (no zone conversion) as
// "yyyy<sep>MM<sep>dd HH:mm".
std::string FormatStamp(int64_t uploadTimeStamp, char dateSeparator);

}  // namespace Velmara3D::Multiplayer::Stickers
