// SPDX-License-Identifier: MIT
#include "src/stickers/world/StickerPeople.h"

#include <cstdio>

#include "src/accounts/AccountManager.h"
#include "src/stickers/Blog.h"

namespace Velmara3D::Multiplayer::Stickers {

// Answers questions about people through the account manager and formats record times. A missing
// manager is an ordinary case: there is then no user id, and the author look-up is already
// completed, so a caller waiting on it does not hang.
std::optional<std::string> CurrentUserId() {
    auto* accounts = AccountManagement::AccountManager::Instance;
    if (!accounts || !accounts->isLogin || !accounts->currentUserAccount) return std::nullopt;
    return accounts->currentUserAccount->userId;
}

AuthorLookup LookUpAuthor(const std::string& userId) {
    auto* accounts = AccountManagement::AccountManager::Instance;
    if (!accounts) return AuthorLookup::Completed(std::nullopt);
    return accounts->GetUserInformationById(userId);
}

std::string FormatStamp(int64_t uploadTimeStamp, char sep) {
    const DateTime t = ClockReadingFromStamp(uploadTimeStamp);
    char buffer[40];
    // Fields are padded with zeros and seconds are dropped: stamp 86461 with '/' gives "1970/01/02
    // 00:01".
    std::snprintf(buffer, sizeof buffer, "%04d%c%02d%c%02d %02d:%02d", t.year, sep, t.month, sep, t.day, t.hour,
                  t.minute);
    return buffer;
}

}  // namespace Velmara3D::Multiplayer::Stickers
