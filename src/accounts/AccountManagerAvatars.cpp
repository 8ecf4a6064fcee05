// SPDX-License-Identifier: MIT
// The avatar half of AccountManager: the per-user picture cache and the
// picture download.
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/http/HttpClient.h"
#include "src/accounts/AccountManager.h"
#include "src/accounts/IsSafeAvatarPath.h"
#include "src/web/HttpSystem.h"

namespace Velmara3D::AccountManagement {

namespace {

// Runs a function when it goes out of scope, also when a routine is stopped.
class OnScopeExit {
  public:
    explicit OnScopeExit(std::function<void()> fn) : fn_(std::move(fn)) {}
    ~OnScopeExit() {
        if (fn_) fn_();
    }
    OnScopeExit(const OnScopeExit&) = delete;
    OnScopeExit& operator=(const OnScopeExit&) = delete;

  private:
    std::function<void()> fn_;
};

std::string WithoutTrailingSlashes(std::string text) {
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

engine::Routine AccountManager::GetUserAvatar(UserAccount user,
                                              std::function<void(AvatarPicture)> callback,
                                              std::function<void(const std::string&)> path) {
    const engine::Ref<AccountManager> self(this);
    auto deliver = [&](AvatarPicture picture, const std::string& where) {
        if (callback) callback(std::move(picture));
        if (path) path(where);
    };
    // One download per user: a second caller waits for the first one's result.
    while (self && self->avatarDownloads_.contains(user.userId)) co_await engine::NextFrame();
    if (!self) co_return;
    if (auto it = UserAvatars.find(user.userId); it != UserAvatars.end()) {
        deliver(it->second, kDefaultAvatarPath);
        co_return;
    }
    if (user.avatarPath.empty()) {
        deliver(defaultAvatar, kDefaultAvatarPath);
        co_return;
    }
    if (!IsSafeAvatarPath(user.avatarPath)) {
        // The id and path come from a peer; neither goes into the log line.
        engine::Log::Warning(
            "[AccountManager.GetUserAvatar] Refused the avatar path: not a path on the web "
            "API's host.");
        deliver(defaultAvatar, kDefaultAvatarPath);
        co_return;
    }
    ServerConnection::ServerConnectionManager* connection = Connection();
    if (!connection) {
        engine::Log::Warning("[AccountManager.GetUserAvatar] No web API client; default avatar.");
        deliver(defaultAvatar, kDefaultAvatarPath);
        co_return;
    }
    const std::string url = WithoutTrailingSlashes(connection->rootServerPath) + user.avatarPath;
    avatarDownloads_.insert(user.userId);
    const OnScopeExit release([self, id = user.userId] {
        if (self) self->avatarDownloads_.erase(id);
    });
    AvatarPicture picture;
    // Named first: GCC 12 may destroy temporaries of a co_await expression twice.
    engine::Routine download =
        GetAvatar(url, [&picture](AvatarPicture p) { picture = std::move(p); });
    co_await std::move(download);
    if (!self) co_return;
    UserAvatars.try_emplace(user.userId, picture);
    deliver(std::move(picture), user.avatarPath);
}

engine::Routine AccountManager::GetAvatar(std::string url,
                                          std::function<void(AvatarPicture)> callback) {
    engine::Log::Info("[AccountManager.GetUserAvatar] " + url);
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) {
        engine::Log::Warning("[AccountManager.GetAvatar] Get avatar image failed : no runtime");
        co_return;
    }
    engine::http::HttpRequest request;
    request.url = std::move(url);
    request.bodyKind = engine::http::HttpBodyKind::Picture;
    engine::http::HttpRequestHandle handle =
        ServerConnection::HttpSystem::Of(*runtime).client().Send(std::move(request));
    // A stopped routine releases its request too (a no-op once it is done).
    const OnScopeExit cancel([handle]() mutable { handle.Cancel(); });
    co_await engine::Until([&handle] { return handle.IsDone(); });
    if (handle.Succeeded() && handle.Picture()) {
        if (callback) callback(std::make_shared<engine::http::RgbaImage>(*handle.Picture()));
        co_return;
    }
    const std::string why = !handle.ErrorText().empty()
                                ? handle.ErrorText()
                                : "HTTP status " + std::to_string(handle.StatusCode());
    engine::Log::Warning("[AccountManager.GetAvatar] Get avatar image failed : " + why);
}

}  // namespace Velmara3D::AccountManagement
