// SPDX-License-Identifier: MIT
// velmara3d-webapi-dev answers every endpoint the program calls, with the keys
// the program reads, driven through the engine's HttpClient on loopback.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/http/HttpClient.h"
#include "tests/webapi/PumpUntilDone.h"
#include "tests/webapi/SharedWebApiDev.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace {

using engine::http::HttpBodyKind;
using engine::http::HttpClient;
using engine::http::HttpMethod;
using engine::http::HttpRequest;
using engine::http::HttpRequestHandle;
using Json = nlohmann::json;
using velmara_test::PumpUntilDone;
using velmara_test::WebApiDevProcess;

// Drives a running velmara3d-webapi-dev over loopback and checks status codes and JSON keys for
// sign-in, users, avatars, the update file, the lobby list and status reports. WebApi wraps an
// HttpClient so that each request blocks until it is done. The fixture's tests share one server
// process and only read its user and lobby data. Tests that store a report, need other start flags
// or use another data folder start a process of their own.
constexpr const char* kUserAgent = "Velmara3D HTTP Client";

// One web API client the way the program's own will use it.
class WebApi {
  public:
    explicit WebApi(std::string base) : base_(std::move(base)) {}

    // A null token sends no Authorization header, while a pointer to empty text sends "Bearer "
    // with nothing after it. The sign-in tests rely on that difference.
    HttpRequestHandle Get(const std::string& path, const std::string* token = nullptr,
                          HttpBodyKind kind = HttpBodyKind::Text) {
        HttpRequest request = Base(HttpMethod::Get, path, token);
        request.bodyKind = kind;
        return Wait(std::move(request));
    }
    HttpRequestHandle Post(const std::string& path, const std::string& json,
                           const std::string* token = nullptr) {
        HttpRequest request = Base(HttpMethod::Post, path, token);
        request.headers.push_back({"Content-Type", "application/json; charset=utf-8"});
        request.body = json;
        return Wait(std::move(request));
    }
    // Signs in and returns the token, or empty text.
    std::string Login(const std::string& user, const std::string& password) {
        auto handle =
            Post("auth/login",
                 Json{{"username", user}, {"password", password}, {"client_type", "game"}}.dump());
        // A refused sign-in ends here with empty text. A 200 answer without access_token throws
        // from at() instead, which fails the test.
        if (handle.StatusCode() != 200) return {};
        return Json::parse(handle.Body()).at("access_token").get<std::string>();
    }
    const std::string& Base() const { return base_; }

  private:
    HttpRequest Base(HttpMethod method, const std::string& path, const std::string* token) {
        HttpRequest request;
        request.method = method;
        request.url = base_ + path;
        request.timeoutSeconds = 20;
        request.headers.push_back({"User-Agent", kUserAgent});
        if (token) request.headers.push_back({"Authorization", "Bearer " + *token});
        return request;
    }
    HttpRequestHandle Wait(HttpRequest request) {
        HttpRequestHandle handle = client_->Send(std::move(request));
        // The transfer moves on only while the client is polled, so the wait happens here. A
        // time-out is reported as a failure, but the handle is still returned and the caller's own
        // checks run too.
        EXPECT_TRUE(PumpUntilDone(*client_, handle));
        return handle;
    }

    std::string base_;
    std::unique_ptr<HttpClient> client_ = engine::http::CreateCurlHttpClient();
};

class WebApiDevTest : public velmara_test::SharedWebApiDev<false> {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test uses a
        // null server_ or api_.
        ASSERT_NE(server_, nullptr);
        api_ = std::make_unique<WebApi>(server_->BaseUrl());
    }

    std::unique_ptr<WebApi> api_;
};

TEST_F(WebApiDevTest, LoginThenCurrentUserGivesTheAccount) {
    const std::string token = api_->Login("alice", "alice-demo-pass");
    ASSERT_FALSE(token.empty());
    EXPECT_GE(token.size(), 32u);
    auto me = api_->Get("user/me", &token);
    ASSERT_EQ(me.StatusCode(), 200);
    const Json body = Json::parse(me.Body());
    EXPECT_EQ(body.at("id"), 1001);
    EXPECT_EQ(body.at("username"), "alice");
    EXPECT_EQ(body.at("avatar_path"), "/static/avatars/demo.png");

    // Every sign-in gets its own token, and the earlier one keeps working.
    const std::string second = api_->Login("alice", "alice-demo-pass");
    // Inequality alone would also hold if the second sign-in failed and gave empty text; the first
    // token is checked again below to show that a new sign-in does not revoke it.
    EXPECT_NE(second, token);
    EXPECT_EQ(api_->Get("user/me", &token).StatusCode(), 200);
}

TEST_F(WebApiDevTest, LoginRefusesWrongCredentialsWith400AndMalformedBodiesWith422) {
    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    // The status separates shape from content. An empty password is still text, so it counts as a
    // wrong one and gives 400, while a missing password or the number 5 breaks the expected shape
    // and gives 422.
    const Case cases[] = {
        {"wrong password",
         R"({"username":"alice","password":"bob-demo-pass","client_type":"game"})", 400},
        {"unknown user", R"({"username":"nobody","password":"x","client_type":"game"})", 400},
        {"empty password", R"({"username":"alice","password":"","client_type":"game"})", 400},
        {"no password", R"({"username":"alice","client_type":"game"})", 422},
        {"no client type", R"({"username":"alice","password":"alice-demo-pass"})", 422},
        {"password number", R"({"username":"alice","password":5,"client_type":"game"})", 422},
        {"array", R"(["alice","alice-demo-pass"])", 422},
        {"not json", "username=alice&password=alice-demo-pass", 422},
        {"empty", "", 422},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto handle = api_->Post("auth/login", c.body);
        EXPECT_EQ(handle.StatusCode(), c.status);
        // The refusal must itself be JSON, because parse throws on anything else.
        EXPECT_FALSE(Json::parse(handle.Body()).contains("access_token"));
    }
}

TEST_F(WebApiDevTest, UserEndpointsNeedAKnownBearerToken) {
    const std::string empty;
    const std::string bogus(64, 'a');
    // Three ways to lack a valid token: no header, an empty bearer value and a long token that no
    // sign-in issued. The cast gives all three list elements one type, which the braced list needs
    // for deduction.
    for (const std::string* token : {static_cast<const std::string*>(nullptr), &empty, &bogus}) {
        SCOPED_TRACE(token ? "token \"" + *token + "\"" : "no token");
        EXPECT_EQ(api_->Get("user/me", token).StatusCode(), 401);
        // Account 1003 exists, so a 401 here shows that the token is checked before an answer
        // about the account is given.
        EXPECT_EQ(api_->Get("user/1003", token).StatusCode(), 401);
    }
}

TEST_F(WebApiDevTest, UserByIdGivesTheNicknameAndUnknownIdsAre404) {
    const std::string token = api_->Login("bob", "bob-demo-pass");
    ASSERT_FALSE(token.empty());
    auto chen = api_->Get("user/1003", &token);
    ASSERT_EQ(chen.StatusCode(), 200);
    const Json body = Json::parse(chen.Body());
    EXPECT_EQ(body.at("id"), 1003);
    EXPECT_EQ(body.at("nickname"), "陈晨");
    EXPECT_EQ(body.at("avatar_path"), "/static/avatars/demo.png");

    auto bob = Json::parse(api_->Get("user/1002", &token).Body());
    EXPECT_EQ(bob.at("avatar_path"), "");  // an account without a picture
    // "1001x" starts with the id of a real account, so a server that parsed only the leading
    // digits would wrongly answer 200.
    for (const char* id : {"9999", "debug-3", "1001x"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(api_->Get(std::string("user/") + id, &token).StatusCode(), 404);
    }
}

TEST_F(WebApiDevTest, AvatarPathBelowTheBaseAddressDownloadsAPicture) {
    const std::string token = api_->Login("chen", "chen-demo-pass");
    const Json me = Json::parse(api_->Get("user/me", &token).Body());
    // The base address ends in a slash and avatar_path begins with one. Stripping the trailing
    // slash gives ".../static/avatars/demo.png" after the port instead of a double slash.
    std::string root = api_->Base();
    while (!root.empty() && root.back() == '/') root.pop_back();
    // Built by hand without an Authorization header, so the picture has to be served without a
    // sign-in.
    HttpRequest request;
    request.url = root + me.at("avatar_path").get<std::string>();
    request.bodyKind = HttpBodyKind::Picture;
    auto client = engine::http::CreateCurlHttpClient();
    auto handle = client->Send(request);
    ASSERT_TRUE(PumpUntilDone(*client, handle));
    ASSERT_TRUE(handle.Succeeded()) << handle.ErrorText();
    ASSERT_NE(handle.Picture(), nullptr);
    // The width is known only once the bytes have been decoded, so this proves more than a
    // finished download.
    EXPECT_EQ(handle.Picture()->width, 16);
}

TEST_F(WebApiDevTest, UpdateFileHasTheThreeVersionTexts) {
    auto handle = api_->Get("static/checkUpdate.json");
    ASSERT_EQ(handle.StatusCode(), 200);
    const Json body = Json::parse(handle.Body());
    for (const char* key : {"latest", "min", "description"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(body.contains(key));
        EXPECT_TRUE(body[key].is_string());
    }
}

TEST_F(WebApiDevTest, LobbyListIsSlicedBySkipAndLimitAndHasEveryKey) {
    auto all = api_->Get("game_server/?skip=0&limit=100");
    ASSERT_EQ(all.StatusCode(), 200);
    const Json servers = Json::parse(all.Body());
    ASSERT_TRUE(servers.is_array());
    // The limit of 100 exceeds the two servers in the data folder, so this answer is the whole
    // list that the slices below are compared with.
    ASSERT_EQ(servers.size(), 2u);
    for (const Json& server : servers) {
        for (const char* key : {"id", "admin_id", "name", "description", "address", "status"}) {
            EXPECT_TRUE(server.contains(key)) << key;
        }
        EXPECT_TRUE(server["id"].is_number_integer());
        for (const char* key :
             {"state", "player_count", "game_time", "day_length", "night_length"}) {
            EXPECT_TRUE(server["status"].contains(key)) << key;
        }
    }
    // The key must be present even without a value, as the loop above requires. It stays null
    // because no test on the shared server posts a report.
    EXPECT_TRUE(servers[0]["status"]["game_time"].is_null());

    struct Case {
        const char* query;
        int status;
        std::vector<int> ids;
    };
    // With ids 1 and 2 in the list, skip=1 leaves only 2. A skip past the end or a limit of 0 is
    // valid and gives an empty list, while a negative skip, a limit that is not a number or a
    // limit of 1001 gives 422.
    const Case cases[] = {{"skip=1&limit=100", 200, {2}}, {"skip=0&limit=1", 200, {1}},
                          {"skip=0&limit=0", 200, {}},    {"skip=5&limit=10", 200, {}},
                          {"skip=-1&limit=10", 422, {}},  {"skip=0&limit=abc", 422, {}},
                          {"skip=0&limit=1001", 422, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        auto handle = api_->Get(std::string("game_server/?") + c.query);
        ASSERT_EQ(handle.StatusCode(), c.status);
        // Refused queries carry no server list, so only their status is compared.
        if (c.status != 200) continue;
        std::vector<int> ids;
        for (const Json& server : Json::parse(handle.Body())) ids.push_back(server["id"]);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST(WebApiDevReport, StatusReportIsStoredAndShownInTheLobbyList) {
    std::string error;
    // A report changes what the server stores, and the shared server's lobby test expects a null
    // game_time, so this test needs its own process.
    auto server = WebApiDevProcess::Start(WebApiDevProcess::DefaultDataDir(), false, &error);
    ASSERT_NE(server, nullptr) << error;
    WebApi api(server->BaseUrl());
    // The day length is a fraction and the night length a whole number, so both number forms must
    // be accepted. The time has seven decimal places and must come back as exactly the same text.
    const Json report = {
        {"state", "running"}, {"player_count", 10}, {"game_time", "2025-03-01T14:05:09.0000000"},
        {"day_length", 12.5}, {"night_length", 7},  {"detail", ""}};
    auto answer = api.Post("game_server/report/1", report.dump());
    ASSERT_EQ(answer.StatusCode(), 200);
    const Json list = Json::parse(api.Get("game_server/?skip=0&limit=100").Body());
    const Json& status = list[0]["status"];
    EXPECT_EQ(status["state"], "running");
    EXPECT_EQ(status["player_count"], 10);
    EXPECT_EQ(status["game_time"], "2025-03-01T14:05:09.0000000");
    EXPECT_EQ(status["day_length"], 12.5);
    EXPECT_EQ(list[1]["status"]["player_count"], 3);  // the other server is untouched

    // The report is well formed, so the unknown id alone decides the answer: 404 rather than 422.
    EXPECT_EQ(api.Post("game_server/report/77", report.dump()).StatusCode(), 404);
    struct Case {
        const char* name;
        void (*change)(Json&);
    };
    const Case bad[] = {
        {"count as text", [](Json& j) { j["player_count"] = "10"; }},
        {"negative count", [](Json& j) { j["player_count"] = -1; }},
        {"no state", [](Json& j) { j.erase("state"); }},
        {"no night length", [](Json& j) { j.erase("night_length"); }},
        {"not an object", [](Json& j) { j = Json::array({1}); }},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy of the accepted report, so its one change is the only
        // reason for the refusal.
        Json body = report;
        c.change(body);
        EXPECT_EQ(api.Post("game_server/report/1", body.dump()).StatusCode(), 422);
    }
    // Broken JSON text cannot be held in a Json value, so it is sent directly instead of through
    // the table.
    EXPECT_EQ(api.Post("game_server/report/1", "{not json").StatusCode(), 422);
}

TEST(WebApiDevStart, TestHooksAnswerOnlyWithTheFlag) {
    for (bool hooks : {false, true}) {
        SCOPED_TRACE(hooks ? "with --test-hooks" : "without");
        std::string error;
        // The flag is a command-line argument, so each setting needs a new process. The one from
        // the previous round has already been stopped by its destructor.
        auto server = WebApiDevProcess::Start(WebApiDevProcess::DefaultDataDir(), hooks, &error);
        ASSERT_NE(server, nullptr) << error;
        WebApi api(server->BaseUrl());
        EXPECT_EQ(api.Get("test/status/204").StatusCode(), hooks ? 204 : 404);
    }
}

TEST(WebApiDevStart, RefusesADataFolderWithBrokenFiles) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("velmara-webapi-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_EQ(WebApiDevProcess::Start(dir.string(), false, &error), nullptr);  // no files
    // The password is an object with none of the record's fields. The server list beside it is a
    // valid empty array, so only the users file can prevent the start.
    std::ofstream(dir / "users.json") << R"([{"id": 1, "username": "x", "password": {}}])";
    std::ofstream(dir / "game_servers.json") << "[]";
    EXPECT_EQ(WebApiDevProcess::Start(dir.string(), false, &error), nullptr);  // bad password
    // The checks above are EXPECT, not ASSERT, so a failure among them still reaches this
    // clean-up.
    std::filesystem::remove_all(dir);
}

}  // namespace
