// SPDX-License-Identifier: MIT
#include "src/accounts/AccountManager.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/accounts/JsonValueText.h"
#include "src/accounts/SignOutHooks.h"
#include "src/web/EncodePathSegment.h"

namespace Velmara3D::AccountManagement {

// Signs a user in and out through the web API and looks up accounts. A public call creates a Task,
// gives a routine the TaskCompleter for it and returns at once; the routine waits for the HTTP
// answer and then completes or fails the Task. A sign-in stores the token before it asks who the
// user is, because that second request carries the token this object supplies as the client's
// token source. Look-ups by id share _userCache, which is filled with debug accounts on waking.
AccountManager* AccountManager::Instance = nullptr;

namespace {

using ServerConnection::Response;
using ServerConnection::ServerConnectionManager;
using ServerConnection::Task;
using ServerConnection::TaskCompleter;
using Json = nlohmann::json;

constexpr const char* kNoConnectionText = "no web API client (ServerConnectionManager) exists";

// A missing body, broken JSON (parsed with exceptions off) and JSON that is no object, such as
// [1], all become a null value, so the callers need only one check: whether their key was found.
Json ParseObject(const std::optional<std::string>& body) {
    if (!body) return Json();
    Json json = Json::parse(*body, nullptr, false);
    return json.is_object() ? json : Json();
}

// An account from a user answer: "id", `nameKey`, "avatar_path". Nothing when
// the body is not a JSON object or a key is missing.
std::optional<UserAccount> ParseAccount(const std::optional<std::string>& body,
                                        std::string_view nameKey) {
    const Json json = ParseObject(body);
    auto id = JsonValueText(json, "id");
    auto name = JsonValueText(json, nameKey);
    auto avatar = JsonValueText(json, "avatar_path");
    if (!id || !name || !avatar) return std::nullopt;
    // The account takes name, id, avatar path, which is not the order the keys are read in. All
    // three are strings, so a swap would compile unnoticed.
    return UserAccount{std::move(*name), std::move(*id), std::move(*avatar)};
}

}  // namespace

void AccountManager::Awake() {
    if (Instance && Instance != this) {
        // Marks this copy so that Start, should it still run, does nothing. OnDestroy recognises
        // the copy by comparing Instance with this.
        duplicate_ = true;
        runtime().Destroy(gameObject());
        return;
    }
    Instance = this;
    // Keeps the root object, and so the whole tree this component sits in.
    runtime().DontDestroyOnLoad(gameObject()->root());
    ServerConnectionManager::SetUserTokenSource(this);
    AddDebugAccounts();
}

void AccountManager::Start() {
    if (duplicate_) return;
    // May still be null here; Connection() looks again on use.
    serverConnectionManager = ServerConnectionManager::Instance;
}

void AccountManager::OnDestroy() {
    // A destroyed duplicate leaves here, so it does not take away the Instance and token source of
    // the surviving manager.
    if (Instance != this) return;
    Instance = nullptr;
    ServerConnectionManager::SetUserTokenSource(nullptr);
}

void AccountManager::AddDebugAccounts() {
    for (int i = 0; i < 5; ++i) {
        // Gives the ids debug-0 to debug-4 with names ending in the same digit.
        // GetUserInformationById then answers these ids without a request, and their empty avatar
        // path leads to the default picture.
        const std::string id = "debug-" + std::to_string(i);
        _userCache.try_emplace(id, UserAccount{"测试用户" + std::to_string(i), id, ""});
    }
    _userCache.try_emplace("debug-host", UserAccount{"测试主机", "debug-host", ""});
    _userCache.try_emplace("debug-client", UserAccount{"测试客户端", "debug-client", ""});
    _userCache.try_emplace("debug-server", UserAccount{"测试服务器", "debug-server", ""});
}

ServerConnectionManager* AccountManager::Connection() {
    // Looks again whenever the held reference is empty, so a client that appears after Start is
    // still found. The result can be null, and both routines check it before use.
    if (!serverConnectionManager) serverConnectionManager = ServerConnectionManager::Instance;
    return serverConnectionManager.get();
}

Task<int> AccountManager::Login(std::string username, std::string password,
                                std::function<void(int)> resultCallback) {
    Task<int> task;
    // The strings and the callback are moved into the routine because it goes on after this call
    // has returned.
    StartRoutine(LoginRoutine(TaskCompleter<int>(task), std::move(username), std::move(password),
                              std::move(resultCallback)));
    return task;
}

// Works in two stages: the credentials are exchanged for a token, then the token for the account.
// On each path that ends with a code, the callback runs before the task completes, so code waiting
// for the task already sees the callback's effects.
engine::Routine AccountManager::LoginRoutine(TaskCompleter<int> done, std::string username,
                                             std::string password,
                                             std::function<void(int)> resultCallback) {
    ServerConnectionManager* connection = Connection();
    if (!connection) {
        done.Fail(kNoConnectionText);
        co_return;
    }
    // Ordered, so the body reads username, password, client_type; invalid
    // UTF-8 is replaced rather than thrown on.
    const nlohmann::ordered_json body{
        {"username", username}, {"password", password}, {"client_type", "game"}};
    // The final false sends the request without a token; FetchAccountRoutine passes true there.
    const Task<Response> post = connection->SendPostRequestAsync(
        connection->rootServerPath + std::string(ServerConnectionManager::LoginPath),
        body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), false);
    // The predicates capture frame locals by reference: GCC 12 destroys a
    // co_await expression's temporaries twice, which a by-value capture of a
    // shared state would not survive.
    co_await engine::Until([&post] { return post.done(); });
    if (post.failed()) {
        done.Fail(post.error());
        co_return;
    }
    const Response& answer = post.result();
    // Nothing has been stored yet at this point, so a refused sign-in, say with 401, leaves an
    // earlier token, account and isLogin untouched.
    if (answer.responseCode != 200) {
        if (resultCallback) resultCallback(answer.responseCode);
        done.Complete(answer.responseCode);
        co_return;
    }
    std::optional<std::string> token =
        JsonValueText(ParseObject(answer.responseBody), "access_token");
    if (!token) {
        done.Fail("the sign-in answer has no \"access_token\"");
        co_return;
    }
    // Must come before the look-up below: UserToken() returns this field, and "user/me" is
    // requested with it.
    userToken = std::move(*token);

    const UserLookup me = GetCurrentUserInformation();
    co_await engine::Until([&me] { return me.done(); });
    if (me.failed()) {
        done.Fail(me.error());
        co_return;
    }
    // On success the look-up has already stored the account. This assignment matters when it gave
    // none: it clears the account of a previous user, which would otherwise stand beside the new
    // token.
    currentUserAccount = me.result();
    // If "user/me" answers 404, for example, the look-up completes with none and the code becomes
    // 500, although the sign-in itself returned 200.
    const int code = currentUserAccount ? 200 : kLoginNoUserInformationCode;
    // Set before the callback runs, so that the callback can already rely on it.
    if (currentUserAccount) isLogin = true;
    if (resultCallback) resultCallback(code);
    done.Complete(code);
}

AccountManager::UserLookup AccountManager::GetCurrentUserInformation() {
    UserLookup task;
    // The name is read from "username" here, but from "nickname" in the look-up by id.
    StartRoutine(FetchAccountRoutine(TaskCompleter<std::optional<UserAccount>>(task),
                                     std::string(ServerConnectionManager::LocalUserInfoPath), "username",
                                     [this](const UserAccount& a) { currentUserAccount = a; }));
    return task;
}

AccountManager::UserLookup AccountManager::GetUserInformationById(const std::string& userId) {
    // Only an entry already in the cache saves a request: two calls for the same id before the
    // first answer each send their own.
    if (auto it = _userCache.find(userId); it != _userCache.end()) {
        return UserLookup::Completed(it->second);
    }
    // "user/" alone is another endpoint; an empty id has no account.
    if (userId.empty()) return UserLookup::Completed(std::nullopt);
    UserLookup task;
    // A look-up of the same id that answered first keeps its entry.
    StartRoutine(FetchAccountRoutine(
        TaskCompleter<std::optional<UserAccount>>(task),
        std::string(ServerConnectionManager::UserInfoByIdPath) + ServerConnection::EncodePathSegment(userId),
        "nickname", [this, userId](const UserAccount& a) { _userCache.try_emplace(userId, a); }));
    return task;
}

// Serves both look-ups, which differ in path, name key and what `keep` stores. The parameters are
// taken by value because the routine still needs them after its caller has returned.
engine::Routine AccountManager::FetchAccountRoutine(TaskCompleter<std::optional<UserAccount>> done, std::string path,
                                                    std::string nameKey,
                                                    std::function<void(const UserAccount&)> keep) {
    ServerConnectionManager* connection = Connection();
    if (!connection) {
        done.Fail(kNoConnectionText);
        co_return;
    }
    const Task<Response> get = connection->SendGetRequestAsync(connection->rootServerPath + path, true);
    co_await engine::Until([&get] { return get.done(); });
    if (get.failed()) {
        done.Fail(get.error());
        co_return;
    }
    // Another status is a valid result, "no account", and not an error; `keep` is not called, so
    // nothing is cached and a later call asks again.
    if (get.result().responseCode != 200) {
        done.Complete(std::nullopt);
        co_return;
    }
    std::optional<UserAccount> account = ParseAccount(get.result().responseBody, nameKey.c_str());
    // A 200 answer without the expected keys fails the task, which lets a caller tell a malformed
    // answer from an unknown user.
    if (!account) {
        // The endpoint's name without the id: "user/me" or "user/".
        std::string endpoint = path == ServerConnectionManager::LocalUserInfoPath
                                   ? path
                                   : std::string(ServerConnectionManager::UserInfoByIdPath);
        done.Fail("the \"" + endpoint + "\" answer lacks \"id\", \"" + nameKey + "\" or \"avatar_path\"");
        co_return;
    }
    // Must run before the next line, which moves the account away. It also means the cache or
    // currentUserAccount is filled by the time a waiting caller continues.
    keep(*account);
    done.Complete(std::move(account));
}

void AccountManager::SignOut() {
    // Both hooks run while the account and token are still set, so anything they trigger can still
    // read them.
    SignOutHooks::MarkStartupDone();
    SignOutHooks::StopConnection();
    // Only the session is cleared; _userCache and UserAvatars keep their entries for the next
    // user.
    isLogin = false;
    currentUserAccount.reset();
    userToken.clear();
}

}  // namespace Velmara3D::AccountManagement
