// SPDX-License-Identifier: MIT
// The account manager against a scripted web API: sign-in and its codes, the
// user look-up and its cache, avatar pictures and their cache, sign-out.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/http/InMemoryHttpClient.h"
#include "src/accounts/AccountManager.h"
#include "src/accounts/SignOutHooks.h"
#include "tests/accounts/AccountsTestSupport.h"
#include "tests/web/WebTestSupport.h"

namespace {

using engine::http::HttpError;
using engine::http::HttpMethod;
using engine::http::InMemoryHttpClient;
using Velmara3D::AccountManagement::AccountManager;
using Velmara3D::AccountManagement::SignOutHooks;
using Velmara3D::AccountManagement::UserAccount;
using Velmara3D::ServerConnection::Task;
using velmara_test::AvatarClient;
using velmara_test::StepUntil;
using velmara_test::WebRuntime;

// The root ends in a slash and the avatar paths begin with one; the expected URLs below have a
// single slash at the join.
constexpr const char* kRoot = "http://api.test/";
constexpr const char* kLoginUrl = "http://api.test/auth/login";
constexpr const char* kMeUrl = "http://api.test/user/me";
constexpr const char* kAvatarUrl = "http://api.test/static/avatars/demo.png";

// Gives each test its own runtime, with the account manager and an avatar client on separate
// objects, so that a test can destroy the client and keep the manager. Requests go to the
// in-memory client, where tests set answers with Route, cause errors with Fail and read back what
// was sent.
class AccountManagerTest : public ::testing::Test {
  protected:
    AccountManagerTest() {
        auto client = std::make_unique<InMemoryHttpClient>();
        // Taken before the move: from the next line on `web_` owns the client, and this pointer is
        // good as long as `web_` is.
        fake_ = client.get();
        web_.emplace(std::move(client), kRoot);
        accounts_ = web_->runtime.CreateObject("Accounts")->AddComponent<AccountManager>();
        avatars_ = web_->runtime.CreateObject("Bar")->AddComponent<AvatarClient>();
        // Runs one frame before the test body begins.
        web_->runtime.Step(1.0 / 60);
    }

    engine::Runtime& rt() { return web_->runtime; }
    template <class T>
    bool Wait(const Task<T>& task) {
        // Waits for the end, not for success: a failed task ends the wait too, so tests check
        // succeeded() or failed() themselves.
        return StepUntil(rt(), [&] { return task.done(); });
    }
    // Matches the whole URL and ignores the method.
    int SentTo(const std::string& url) const {
        int count = 0;
        for (const auto& sent : fake_->Sent()) count += sent.request.url == url ? 1 : 0;
        return count;
    }
    std::string HeaderOf(std::size_t index, const std::string& name) const {
        for (const auto& h : fake_->Sent().at(index).request.headers)
            if (h.name == name) return h.value;
        return "<none>";
    }
    // Steps until the task ends, failing every request to a URL in `fail`
    // with a network error as soon as it is sent.
    template <class T>
    bool WaitFailing(const Task<T>& task, const std::set<std::string>& fail) {
        // The list is scanned again at each poll, because the user request is sent only after the
        // sign-in has been answered and is not there at the start.
        return StepUntil(rt(), [&] {
            for (std::size_t i = 0; i < fake_->Sent().size(); ++i)
                if (fail.count(fake_->Sent()[i].request.url))
                    fake_->Fail(i, HttpError::Network, "no route");
            return task.done();
        });
    }

    InMemoryHttpClient* fake_ = nullptr;
    // Optional because the constructor must first make the client and keep its address before it
    // can build this.
    std::optional<WebRuntime> web_;
    AccountManager* accounts_ = nullptr;
    AvatarClient* avatars_ = nullptr;
};

// ---- sign-in

TEST_F(AccountManagerTest, SignsInThenReadsTheUserWithTheNewToken) {
    fake_->Route(HttpMethod::Post, kLoginUrl, 200,
                 R"({"access_token":"tok-secret-1","token_type":"bearer"})");
    fake_->Route(HttpMethod::Get, kMeUrl, 200,
                 R"({"id":1001,"username":"alice","avatar_path":"/static/avatars/demo.png"})");
    // Opened before the sign-in, so that the check at the end covers the messages of the whole
    // flow.
    engine::ScopedLogCapture log;
    std::vector<int> codes;
    const Task<int> task =
        accounts_->Login("alice", "pass-secret", [&](int c) { codes.push_back(c); });
    ASSERT_TRUE(Wait(task));

    ASSERT_TRUE(task.succeeded()) << task.error();
    EXPECT_EQ(task.result(), 200);
    EXPECT_EQ(codes, std::vector<int>{200});
    EXPECT_TRUE(accounts_->isLogin);
    EXPECT_EQ(accounts_->userToken, "tok-secret-1");
    ASSERT_TRUE(accounts_->currentUserAccount);
    // The answer carries the id as the number 1001; the account holds it as text.
    EXPECT_EQ(accounts_->currentUserAccount->userId, "1001");
    EXPECT_EQ(accounts_->currentUserAccount->userName, "alice");
    EXPECT_EQ(accounts_->currentUserAccount->avatarPath, "/static/avatars/demo.png");

    ASSERT_EQ(fake_->Sent().size(), 2u);
    // Compared as exact text, so the order of the keys counts as well.
    EXPECT_EQ(fake_->Sent()[0].request.body,
              R"({"username":"alice","password":"pass-secret","client_type":"game"})");
    // No token exists yet when the sign-in is sent; the user request after it carries the new one.
    EXPECT_EQ(HeaderOf(0, "Authorization"), "<none>");
    EXPECT_EQ(fake_->Sent()[1].request.url, kMeUrl);
    EXPECT_EQ(HeaderOf(1, "Authorization"), "Bearer tok-secret-1");

    // Neither the token nor the password reaches the log, signing out included.
    accounts_->GetUserInformationById("42");
    // Gives the look-up of user 42 some frames to run and log before sign-out.
    rt().StepFrames(3);
    accounts_->SignOut();
    // The search is for the front part of each secret, so a message that holds a shortened token
    // or password is found too.
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find("tok-secret"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("pass-secret"), std::string::npos) << entry.message;
    }
}

TEST_F(AccountManagerTest, HandsBackTheSignInStatusWithoutAskingForTheUser) {
    for (const int status : {400, 422, 500, 503}) {
        SCOPED_TRACE(status);
        // The same URL is routed anew in each round, and the round relies on the newest status
        // being the one answered.
        fake_->Route(HttpMethod::Post, kLoginUrl, status, R"({"detail":"no"})");
        std::optional<int> code;
        const Task<int> task = accounts_->Login("alice", "wrong", [&](int c) { code = c; });
        ASSERT_TRUE(Wait(task));
        EXPECT_EQ(code, status);
        EXPECT_FALSE(accounts_->isLogin);
    }
    // A sign-in that times out reports 408.
    std::optional<int> code;
    const Task<int> timedOut = accounts_->Login("alice", "pw", [&](int c) { code = c; });
    // Login has sent its request by the time it returns, so the last entry is the one to fail.
    // This is done before a frame runs, while the 503 route of the loop is still set.
    fake_->Fail(fake_->Sent().size() - 1, HttpError::TimedOut, "timed out");
    ASSERT_TRUE(Wait(timedOut));
    EXPECT_EQ(code, 408);
    // Counted over all five sign-ins of this test.
    EXPECT_EQ(SentTo(kMeUrl), 0);
    EXPECT_TRUE(accounts_->userToken.empty());
}

TEST_F(AccountManagerTest, UserInformationThatFailsReports500AndKeepsTheToken) {
    fake_->Route(HttpMethod::Post, kLoginUrl, 200, R"({"access_token":"tok-1"})");
    fake_->Route(HttpMethod::Get, kMeUrl, 401, R"({"detail":"Not authenticated"})");
    std::optional<int> code;
    const Task<int> task = accounts_->Login("alice", "pw", [&](int c) { code = c; });
    ASSERT_TRUE(Wait(task));
    // The 401 of the user request is not handed on; the callback gets 500 in its place.
    EXPECT_EQ(code, 500);
    EXPECT_FALSE(accounts_->isLogin);
    EXPECT_FALSE(accounts_->currentUserAccount);
    // A token without `isLogin` is therefore a possible state: code that needs a signed-in user
    // cannot go by the token alone.
    EXPECT_EQ(accounts_->userToken, "tok-1");
}

// Unlike an HTTP error status, which reaches the callback, a network error or an unreadable answer
// makes the task itself fail.
TEST_F(AccountManagerTest, ErrorsFailTheSignInWithoutCallbackAndKeepIsLogin) {
    const struct {
        const char* name;
        const char* loginBody;  // null: the POST fails on the network
        const char* meBody;     // null: the GET fails on the network
    } cases[] = {
        {"post fails", nullptr, "{}"},
        {"answer not JSON", "<html>", "{}"},
        {"answer without token", R"({"token_type":"bearer"})", "{}"},
        {"user request fails", R"({"access_token":"t"})", nullptr},
        {"user answer lacks a key", R"({"access_token":"t"})", R"({"id":1,"avatar_path":""})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as true because a value of false at the end could not show whether the failed
        // sign-in had changed it.
        accounts_->isLogin = true;  // from an earlier sign-in
        std::set<std::string> fail;
        // A null body puts the URL in `fail`, and WaitFailing then breaks that request; otherwise
        // the body is answered with status 200.
        if (c.loginBody)
            fake_->Route(HttpMethod::Post, kLoginUrl, 200, c.loginBody);
        else
            fail.insert(kLoginUrl);
        if (c.meBody)
            fake_->Route(HttpMethod::Get, kMeUrl, 200, c.meBody);
        else
            fail.insert(kMeUrl);
        bool called = false;
        const Task<int> task = accounts_->Login("alice", "pw", [&](int) { called = true; });
        // `called` and `fail` are locals of this round, so the task has to end before the round
        // does.
        ASSERT_TRUE(WaitFailing(task, fail));
        EXPECT_TRUE(task.failed());
        EXPECT_FALSE(task.error().empty());
        EXPECT_FALSE(called);
        EXPECT_TRUE(accounts_->isLogin);
    }
}

// ---- user look-up

TEST_F(AccountManagerTest, DebugAccountsAnswerFromTheCacheWithoutARequest) {
    // Five of the debug accounts are checked by name; the count further down covers the rest.
    const std::pair<const char*, const char*> known[] = {
        {"debug-0", "测试用户0"}, {"debug-1", "测试用户1"}, {"debug-2", "测试用户2"},
        {"debug-3", "测试用户3"}, {"debug-4", "测试用户4"},
    };
    for (const auto& [id, name] : known) {
        SCOPED_TRACE(id);
        const auto task = accounts_->GetUserInformationById(id);
        // No frame is stepped between the call and this check: a cached user is there as soon as
        // the call returns.
        ASSERT_TRUE(task.succeeded());
        ASSERT_TRUE(task.result());
        EXPECT_EQ(task.result()->userName, name);
        EXPECT_EQ(task.result()->userId, id);
        EXPECT_TRUE(task.result()->avatarPath.empty());
    }
    int debugIds = 0;
    for (const auto& [id, account] : accounts_->_userCache) {
        // rfind with position 0 can match at the start alone, so this is a prefix test. Ids
        // without the prefix are not counted, but their avatar path must be empty as well.
        debugIds += id.rfind("debug-", 0) == 0 ? 1 : 0;
        EXPECT_TRUE(account.avatarPath.empty()) << id;
    }
    EXPECT_EQ(debugIds, 8);
    EXPECT_TRUE(fake_->Sent().empty());
}

TEST_F(AccountManagerTest, CachesAnAnsweredUserAndAsksAgainAfterAMiss) {
    // Set directly, since the look-up needs the token and not a full sign-in.
    accounts_->userToken = "tok-9";
    // Here the name comes as "nickname", where the sign-in tests use "username", and a null avatar
    // path has to read as an empty string.
    fake_->Route(HttpMethod::Get, "http://api.test/user/1003", 200,
                 R"({"id":1003,"nickname":"陈晨","avatar_path":null})");
    fake_->Route(HttpMethod::Get, "http://api.test/user/404", 404,
                 R"({"detail":"User not found"})");

    const auto found = accounts_->GetUserInformationById("1003");
    ASSERT_TRUE(Wait(found));
    ASSERT_TRUE(found.succeeded() && found.result());
    EXPECT_EQ(found.result()->userName, "陈晨");
    EXPECT_EQ(found.result()->userId, "1003");
    EXPECT_EQ(found.result()->avatarPath, "");
    EXPECT_EQ(HeaderOf(0, "Authorization"), "Bearer tok-9");
    // Finished without a frame and, as the next line shows, without a second request: the answer
    // came from the cache.
    EXPECT_TRUE(accounts_->GetUserInformationById("1003").succeeded());
    EXPECT_EQ(SentTo("http://api.test/user/1003"), 1);

    // `attempt` is also the expected number of requests: 1 after the first miss, 2 after the
    // second.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        const auto missing = accounts_->GetUserInformationById("404");
        ASSERT_TRUE(Wait(missing));
        // An unknown user is a success with an empty result, not a failed task.
        ASSERT_TRUE(missing.succeeded());
        EXPECT_FALSE(missing.result());
        EXPECT_EQ(SentTo("http://api.test/user/404"), attempt);
    }
    EXPECT_FALSE(accounts_->_userCache.count("404"));

    const auto empty = accounts_->GetUserInformationById("");
    ASSERT_TRUE(empty.succeeded());
    EXPECT_FALSE(empty.result());
    // One request for 1003 and two for 404 make 3, so the empty id sent none.
    EXPECT_EQ(fake_->Sent().size(), 3u);
}

TEST_F(AccountManagerTest, EncodesTheIdAsOnePathSegment) {
    // Left as they are, "a/b" would make two segments, and '?' and '#' would end the path early,
    // turning "me?x=1" into a request for user/me. For ".." the dots are encoded too.
    const std::pair<const char*, const char*> cases[] = {
        {"a/b", "http://api.test/user/a%2Fb"},
        {"me?x=1", "http://api.test/user/me%3Fx%3D1"},
        {"with space", "http://api.test/user/with%20space"},
        {"..", "http://api.test/user/%2E%2E"},
        {"#me", "http://api.test/user/%23me"},
    };
    for (const auto& [id, url] : cases) {
        SCOPED_TRACE(id);
        // The request is sent inside the call, so it can be read back at once; no answer is routed
        // or awaited.
        accounts_->GetUserInformationById(id);
        EXPECT_EQ(fake_->Sent().back().request.url, url);
    }
}

// ---- avatar pictures

TEST_F(AccountManagerTest, DownloadsAPictureOnceForEveryCaller) {
    web_->connection->rootServerPath = "http://api.test//";  // trailing slashes are dropped
    fake_->Route(HttpMethod::Get, kAvatarUrl, 200, velmara_test::DemoPngBytes());
    const UserAccount alice{"alice", "1001", "/static/avatars/demo.png"};
    engine::ScopedLogCapture log;
    // The three calls meet the three states in turn: no download yet, one running, one finished.
    avatars_->Fetch(*accounts_, alice);
    avatars_->Fetch(*accounts_, alice);  // while the first download runs
    ASSERT_TRUE(StepUntil(rt(), [&] { return avatars_->results[1].called; }));
    avatars_->Fetch(*accounts_, alice);
    // Checked without another step: a remembered picture is delivered within the call.
    ASSERT_TRUE(avatars_->results[2].called);

    EXPECT_EQ(SentTo(kAvatarUrl), 1);
    EXPECT_TRUE(
        log.Contains("[AccountManager.GetUserAvatar] http://api.test/static/avatars/demo.png"));
    const auto& first = avatars_->results[0];
    ASSERT_TRUE(first.picture);
    EXPECT_GT(first.picture->width, 0);
    // Four bytes for each pixel, so a 2 by 3 picture would need 24.
    EXPECT_EQ(first.picture->pixels.size(),
              static_cast<std::size_t>(first.picture->width * first.picture->height * 4));
    // The caller that started the download gets the real path; the two served by it get "default"
    // along with the same picture.
    EXPECT_EQ(first.path, "/static/avatars/demo.png");
    // Compares the pointers, which proves that the picture is shared and not decoded a second
    // time.
    EXPECT_EQ(avatars_->results[1].picture, first.picture);
    EXPECT_EQ(avatars_->results[1].path, "default");
    EXPECT_EQ(avatars_->results[2].picture, first.picture);
    EXPECT_EQ(avatars_->results[2].path, "default");
}

TEST_F(AccountManagerTest, AFailedPictureIsNeverDownloadedAgain) {
    // Two ways to fail: an error status, and a 200 whose body cannot be read as a picture.
    const struct {
        const char* name;
        int status;
        const char* body;
    } cases[] = {{"404", 404, R"({"detail":"Not Found"})"}, {"not a picture", 200, "plain text"}};
    int user = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own user and path, 1 and then 2, so the failure remembered for the
        // first cannot answer the second.
        const std::string path = "/static/avatars/" + std::to_string(++user) + ".png";
        const std::string url = "http://api.test" + path;
        fake_->Route(HttpMethod::Get, url, c.status, c.body);
        const UserAccount account{"u", std::to_string(user), path};
        engine::ScopedLogCapture log;
        const std::size_t a = avatars_->Fetch(*accounts_, account);
        ASSERT_TRUE(StepUntil(rt(), [&] { return avatars_->results[a].called; }));
        EXPECT_FALSE(avatars_->results[a].picture);
        EXPECT_EQ(avatars_->results[a].path, path);
        // The capture is made anew for each case, so one message is expected each time.
        EXPECT_EQ(log.Count("[AccountManager.GetAvatar] Get avatar image failed : "), 1);

        const std::size_t b = avatars_->Fetch(*accounts_, account);
        // The remembered failure is delivered at once, with no picture and the path "default".
        ASSERT_TRUE(avatars_->results[b].called);
        EXPECT_FALSE(avatars_->results[b].picture);
        EXPECT_EQ(avatars_->results[b].path, "default");
        // Leaves time for a stray second request to show up before the count is taken.
        rt().StepFrames(3);
        EXPECT_EQ(SentTo(url), 1);
    }
}

TEST_F(AccountManagerTest, NoPathOrAnUnsafeOneGivesTheDefaultPictureWithoutARequest) {
    // A single pixel of known values; the checks below look for this very object, not for equal
    // pixels.
    accounts_->defaultAvatar =
        std::make_shared<engine::http::RgbaImage>(engine::http::RgbaImage{1, 1, {1, 2, 3, 4}});
    const char* paths[] = {"",
                           "http://evil.example/a.png",
                           "//evil.example/a.png",
                           "/../../etc/passwd",
                           "/a@evil.example",
                           "static/a.png",
                           "/a\\b"};
    engine::ScopedLogCapture log;
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        const std::size_t i = avatars_->Fetch(*accounts_, UserAccount{"peer", "p-1", path});
        // No frame has run since the call, so the default picture is delivered straight away.
        ASSERT_TRUE(avatars_->results[i].called);
        EXPECT_EQ(avatars_->results[i].picture, accounts_->defaultAvatar);
        EXPECT_EQ(avatars_->results[i].path, "default");
    }
    rt().StepFrames(2);
    EXPECT_TRUE(fake_->Sent().empty());
    // Seven paths but six refusals: the empty path means no picture was set and is not logged as
    // refused.
    EXPECT_EQ(log.Count("Refused the avatar path"), 6);
    // Nothing is remembered for "p-1", neither a picture nor a failure.
    EXPECT_TRUE(accounts_->UserAvatars.empty());
}

TEST_F(AccountManagerTest, AStoppedDownloadIsCancelledAndNotRemembered) {
    const UserAccount alice{"alice", "1001", "/static/avatars/demo.png"};
    avatars_->Fetch(*accounts_, alice);
    // No route is set for the picture yet, so the request is still open when its client is
    // destroyed below.
    rt().StepFrames(2);
    ASSERT_EQ(SentTo(kAvatarUrl), 1);
    // Destroying the object that runs the fetch is what stops the download.
    rt().DestroyImmediate(avatars_->gameObject());
    EXPECT_EQ(fake_->Sent()[0].handle.Error(), HttpError::Cancelled);
    // The entries are keyed by user id. One left here would answer the next fetch and prevent the
    // new download.
    EXPECT_FALSE(accounts_->UserAvatars.count("1001"));

    // The first client is gone with its object, so a new one asks for the same user.
    auto* again = rt().CreateObject("Bar2")->AddComponent<AvatarClient>();
    fake_->Route(HttpMethod::Get, kAvatarUrl, 200, velmara_test::DemoPngBytes());
    again->Fetch(*accounts_, alice);
    ASSERT_TRUE(StepUntil(rt(), [&] { return again->results[0].called; }));
    EXPECT_TRUE(again->results[0].picture);
    // The cancelled request and the new one.
    EXPECT_EQ(SentTo(kAvatarUrl), 2);
}

// ---- lifecycle and sign-out

TEST_F(AccountManagerTest, OneManagerSurvivesLoadsAndSuppliesTheToken) {
    EXPECT_EQ(AccountManager::Instance, accounts_);
    EXPECT_EQ(accounts_->gameObject()->scene(), &rt().persistentScene());
    // A second manager must give way to the first, and its whole object goes with it, not just the
    // component.
    engine::Object* second = rt().CreateObject("Accounts (copy)");
    second->AddComponent<AccountManager>();
    rt().StepFrames(1);
    EXPECT_EQ(rt().FindObject("Accounts (copy)"), nullptr);
    EXPECT_EQ(AccountManager::Instance, accounts_);

    accounts_->userToken = "tok-live";
    // The token is not passed in: the connection takes the manager's current one when the second
    // argument asks for it.
    web_->connection->SendGetRequestAsync(kMeUrl, true);
    EXPECT_EQ(HeaderOf(fake_->Sent().size() - 1, "Authorization"), "Bearer tok-live");
}

TEST_F(AccountManagerTest, SignOutMarksStartUpDoneStopsTheConnectionAndClearsTheAccount) {
    accounts_->SignOut();  // no hooks installed: nothing to stop
    std::vector<std::string> calls;
    // The hooks are static and outlive this test, while these lambdas refer to the local `calls`;
    // that is why both are emptied again right after the sign-out.
    SignOutHooks::SetMarkStartupDone([&] { calls.push_back("startup done"); });
    SignOutHooks::SetStopConnection([&] { calls.push_back("stop connection"); });
    accounts_->isLogin = true;
    accounts_->userToken = "tok";
    accounts_->currentUserAccount = UserAccount{"alice", "1001", ""};
    accounts_->SignOut();
    SignOutHooks::SetMarkStartupDone({});
    SignOutHooks::SetStopConnection({});

    // The order counts: start-up is marked done before the connection is stopped.
    EXPECT_EQ(calls, (std::vector<std::string>{"startup done", "stop connection"}));
    EXPECT_FALSE(accounts_->isLogin);
    EXPECT_TRUE(accounts_->userToken.empty());
    EXPECT_FALSE(accounts_->currentUserAccount);
}

}  // namespace
