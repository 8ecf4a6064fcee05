// SPDX-License-Identifier: MIT
#pragma once
// Knows who uses the program. After a successful sign-in it holds the web
// API's bearer token (in memory only; never logged, never stored), the
// signed-in account and isLogin; a visitor has none of these. It also answers
// two look-ups the interface needs everywhere, each with a cache that lives as
// long as the manager: the account of a user id, and the avatar picture of an
// account.
//
// A scene component. The first one to wake publishes itself in Instance and
// survives scene loads; a later copy destroys its own object. It installs
// itself as the web API client's token source. Main thread only; operations
// that wait for the web API run as step routines on this component and
// report through a Task (or, for avatars, as a routine the caller starts).

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/accounts/AvatarPicture.h"
#include "src/accounts/UserAccount.h"
#include "src/web/IUserTokenSource.h"
#include "src/web/ServerConnectionManager.h"
#include "src/web/Task.h"
#include "src/web/TaskCompleter.h"

namespace Velmara3D::AccountManagement {

// The avatar path handed out for a picture from the cache or the default one.
inline constexpr const char* kDefaultAvatarPath = "default";
// The sign-in result when the sign-in was accepted but the user's information
// did not arrive.
inline constexpr int kLoginNoUserInformationCode = 500;

class AccountManager : public engine::Component, public ServerConnection::IUserTokenSource {
  public:
    using UserLookup = ServerConnection::Task<std::optional<UserAccount>>;

    static AccountManager* Instance;

    engine::Ref<ServerConnection::ServerConnectionManager> serverConnectionManager;
    std::string userToken;
    std::optional<UserAccount> currentUserAccount;  // none for a visitor
    bool isLogin = false;
    // User id -> account, from look-ups; starts with the debug accounts.
    std::map<std::string, UserAccount> _userCache;
    // User id -> avatar picture; null for a download that failed.
    std::map<std::string, AvatarPicture> UserAvatars;
    AvatarPicture defaultAvatar;  // for accounts without an avatar path; set by the scene

    // Signs in: POST "auth/login", then GET "user/me". The callback receives
    // the sign-in's HTTP status when it is not 200 (400 or 422 wrong
    // credentials, 408 time-out, ...), 200 when the account arrived (isLogin
    // is then true), or 500 when it did not. The task completes with the same
    // code. An error that is no status code (network, a body that is not the
    // expected JSON) fails the task without calling the callback and leaves
    // isLogin as it was.
    ServerConnection::Task<int> Login(std::string username, std::string password,
                                      std::function<void(int)> resultCallback);
    // GET "user/me" with the token: the signed-in account, also stored in
    // currentUserAccount; none for any answer but 200. Errors fail the task.
    UserLookup GetCurrentUserInformation();
    // The account of `userId` from the cache, else from GET "user/<id>" (the
    // id percent-encoded as one path segment). An answer other than 200, or an
    // empty id, gives none and caches nothing; errors fail the task.
    UserLookup GetUserInformationById(const std::string& userId);

    // Step routine: hands `user`'s avatar picture to `callback` and, when
    // given, a path to `path`: kDefaultAvatarPath for a cached picture or the
    // default one, else the account's avatarPath. A picture is downloaded at
    // most once per user id (a failed download is remembered as null); an
    // avatarPath that is not a path on the web API's host is refused and the
    // default picture given. Started by the caller on its own component.
    engine::Routine GetUserAvatar(UserAccount user, std::function<void(AvatarPicture)> callback,
                                  std::function<void(const std::string&)> path = {});
    // Step routine: downloads one picture from `url` and hands it to
    // `callback`; on failure logs why and does not call it. A stopped routine
    // cancels its request.
    static engine::Routine GetAvatar(std::string url, std::function<void(AvatarPicture)> callback);

    // Signs out: marks the start-up as done, stops a running host or client
    // (SignOutHooks) and clears isLogin, currentUserAccount and userToken.
    void SignOut();

    std::string UserToken() const override { return userToken; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine LoginRoutine(ServerConnection::TaskCompleter<int> done, std::string username,
                                 std::string password, std::function<void(int)> resultCallback);
    // GETs an account from `path` below the base address, with the token:
    // none for an answer other than 200, a failure for a body without the
    // keys, else the account, which `keep` sees first.
    engine::Routine FetchAccountRoutine(ServerConnection::TaskCompleter<std::optional<UserAccount>> done,
                                        std::string path, std::string nameKey,
                                        std::function<void(const UserAccount&)> keep);
    // The web API client: the one taken at start, else the current Instance.
    ServerConnection::ServerConnectionManager* Connection();
    void AddDebugAccounts();

    bool duplicate_ = false;
    std::set<std::string> avatarDownloads_;  // user ids whose picture is being downloaded
};

}  // namespace Velmara3D::AccountManagement
