// SPDX-License-Identifier: MIT
// The account manager over libcurl against velmara3d-webapi-dev on loopback:
// the demo accounts sign in, users and avatar pictures are looked up and
// cached as a real client would see them.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/http/HttpClient.h"
#include "src/accounts/AccountManager.h"
#include "tests/accounts/AccountsTestSupport.h"
#include "tests/web/WebTestSupport.h"
#include "tests/webapi/SharedWebApiDev.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace {

using Velmara3D::AccountManagement::AccountManager;
using Velmara3D::AccountManagement::UserAccount;
using Velmara3D::ServerConnection::Task;
using velmara_test::AvatarClient;
using velmara_test::StepUntil;
using velmara_test::WebApiDevProcess;
using velmara_test::WebRuntime;

// The real client, recording the URL of every request it sends.
class RecordingClient final : public engine::http::HttpClient {
  public:
    // The list is borrowed, not owned, so it has to outlive the client. The fixture declares urls_
    // before web_, and members are destroyed in reverse order, so the client goes first.
    explicit RecordingClient(std::vector<std::string>* urls) : urls_(urls) {}
    engine::http::HttpRequestHandle Send(engine::http::HttpRequest request) override {
        // The URL is copied before the request is moved away, so a request counts as soon as it is
        // sent, whatever comes back.
        urls_->push_back(request.url);
        return inner_->Send(std::move(request));
    }
    void Poll() override { inner_->Poll(); }
    std::size_t RunningCount() const override { return inner_->RunningCount(); }

  private:
    std::vector<std::string>* urls_;
    std::unique_ptr<engine::http::HttpClient> inner_ = engine::http::CreateCurlHttpClient();
};

class AccountManagerWebApiTest : public velmara_test::SharedWebApiDev<false> {
  protected:
    void SetUp() override {
        ASSERT_NE(server_, nullptr);
        web_.emplace(std::make_unique<RecordingClient>(&urls_), server_->BaseUrl());
        accounts_ = web_->runtime.CreateObject("Accounts")->AddComponent<AccountManager>();
        avatars_ = web_->runtime.CreateObject("Bar")->AddComponent<AvatarClient>();
        web_->runtime.Step(1.0 / 60);
    }
    template <class T>
    bool Wait(const Task<T>& task) {
        return StepUntil(web_->runtime, [&] { return task.done(); });
    }
    // The whole URL has to match, so a query string would make it a different one. Paths are
    // passed without a leading slash and BaseUrl() supplies it.
    int Requests(const std::string& path) const {
        int count = 0;
        for (const auto& url : urls_) count += url == server_->BaseUrl() + path ? 1 : 0;
        return count;
    }
    // Returns the code given to the callback, or no value if the callback never ran, which equals
    // no status code. The callback writes to a local, so the wait comes before the return.
    std::optional<int> SignIn(const std::string& user, const std::string& password) {
        std::optional<int> code;
        const Task<int> task = accounts_->Login(user, password, [&](int c) { code = c; });
        // EXPECT is used because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(Wait(task));
        EXPECT_TRUE(task.succeeded()) << task.error();
        return code;
    }

    std::vector<std::string> urls_;
    std::optional<WebRuntime> web_;
    AccountManager* accounts_ = nullptr;
    AvatarClient* avatars_ = nullptr;
};


TEST_F(AccountManagerWebApiTest, WrongPasswordReports400AndStaysSignedOut) {
    // A refused password is still a task that succeeds: SignIn checks succeeded(), and the refusal
    // shows only in the code 400.
    EXPECT_EQ(SignIn("alice", "not-her-password"), 400);
    EXPECT_FALSE(accounts_->isLogin);
    EXPECT_EQ(Requests("user/me"), 0);
}

TEST_F(AccountManagerWebApiTest, SignsInAndLooksUpUsers) {
    ASSERT_EQ(SignIn("alice", "alice-demo-pass"), 200);
    ASSERT_TRUE(accounts_->isLogin);
    ASSERT_TRUE(accounts_->currentUserAccount);
    EXPECT_EQ(accounts_->currentUserAccount->userId, "1001");
    EXPECT_EQ(accounts_->currentUserAccount->userName, "alice");
    EXPECT_EQ(accounts_->currentUserAccount->avatarPath, "/static/avatars/demo.png");
    EXPECT_FALSE(accounts_->userToken.empty());

    // All three look-ups are started before the first wait, so they can be under way together.
    const auto chen = accounts_->GetUserInformationById("1003");
    const auto nobody = accounts_->GetUserInformationById("999999");
    // Pasted into the URL as it is, this id would give user/1003/../me, which collapses to user/me
    // and would return the signed-in user.
    const auto oddId = accounts_->GetUserInformationById("1003/../me");
    ASSERT_TRUE(Wait(chen) && Wait(nobody) && Wait(oddId));
    ASSERT_TRUE(chen.succeeded() && chen.result()) << chen.error();
    EXPECT_EQ(chen.result()->userName, "陈晨");
    // An unknown id is an answer, not an error: the task succeeds and its result is empty.
    ASSERT_TRUE(nobody.succeeded());
    EXPECT_FALSE(nobody.result());
    ASSERT_TRUE(oddId.succeeded());
    EXPECT_FALSE(oddId.result()) << "an id never reaches another endpoint";
    // There is no wait here: the task has to be finished on return, which together with the single
    // request below shows that the cache answered.
    EXPECT_TRUE(accounts_->GetUserInformationById("1003").succeeded());
    EXPECT_EQ(Requests("user/1003"), 1);
}

TEST_F(AccountManagerWebApiTest, FetchesEachAvatarOnceAndRemembersAFailure) {
    const UserAccount alice{"alice", "1001", "/static/avatars/demo.png"};
    const UserAccount ghost{"ghost", "1999", "/static/avatars/missing.png"};
    avatars_->Fetch(*accounts_, alice);
    avatars_->Fetch(*accounts_, ghost);
    // A failed fetch also calls back, with an empty picture, so one condition serves both users.
    ASSERT_TRUE(StepUntil(
        web_->runtime, [&] { return avatars_->results[0].called && avatars_->results[1].called; }));
    ASSERT_TRUE(avatars_->results[0].picture);
    EXPECT_GT(avatars_->results[0].picture->width, 0);
    EXPECT_FALSE(avatars_->results[1].picture);

    avatars_->Fetch(*accounts_, alice);
    avatars_->Fetch(*accounts_, ghost);
    web_->runtime.StepFrames(3);
    EXPECT_EQ(avatars_->results[2].picture, avatars_->results[0].picture);
    EXPECT_FALSE(avatars_->results[3].picture);
    // A result starts with an empty picture, so only this flag tells a remembered failure from a
    // callback that never came.
    EXPECT_TRUE(avatars_->results[3].called);
    EXPECT_EQ(Requests("static/avatars/demo.png"), 1);
    EXPECT_EQ(Requests("static/avatars/missing.png"), 1);
}

}  // namespace
