// SPDX-License-Identifier: MIT
// The web API client: its headers, time-out, answers and errors, first with a
// scripted client, then over libcurl against the local development web API.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/http/InMemoryHttpClient.h"
#include "src/web/ServerConnectionManager.h"
#include "tests/web/WebTestSupport.h"
#include "tests/webapi/SharedWebApiDev.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace {

using engine::http::HttpError;
using engine::http::HttpMethod;
using engine::http::InMemoryHttpClient;
using Velmara3D::ServerConnection::Response;
using Velmara3D::ServerConnection::ServerConnectionManager;
using Velmara3D::ServerConnection::Task;
using velmara_test::FixedToken;
using velmara_test::StepUntil;
using velmara_test::WebRuntime;

// Sends GET and POST requests through ServerConnectionManager and checks the Task<Response> that
// each returns. ScriptedWebApi gives it an in-memory client whose answers and errors the test
// sets, while DevWebApi gives it the libcurl client and a running server. Answers arrive while the
// runtime is stepped, so the tests call Wait before they read a result. The token source is
// installed through a static function and is not tied to one fixture object, so both fixtures
// clear it at the end.
constexpr const char* kRoot = "http://api.test/";

class ScriptedWebApi : public ::testing::Test {
  protected:
    ScriptedWebApi() {
        auto client = std::make_unique<InMemoryHttpClient>();
        // Taken before the move, which leaves client empty. Ownership goes to web_, so fake_ must
        // not be used once web_ is gone.
        fake_ = client.get();
        web_.emplace(std::move(client), kRoot);
    }
    // Tests install the address of a local FixedToken, which no longer exists at this point.
    // Clearing it keeps the next test from reaching it.
    ~ScriptedWebApi() override { ServerConnectionManager::SetUserTokenSource(nullptr); }

    // A GET carries no body, and a POST always sends the same small JSON, which the header test
    // compares.
    Task<Response> Send(HttpMethod method, const std::string& url, bool needToken) {
        return method == HttpMethod::Get
                   ? web_->connection->SendGetRequestAsync(url, needToken)
                   : web_->connection->SendPostRequestAsync(url, R"({"a":1})", needToken);
    }
    // Steps the runtime until the task is done. Call it before reading result() or error().
    bool Wait(const Task<Response>& task) {
        return StepUntil(web_->runtime, [&] { return task.done(); });
    }

    InMemoryHttpClient* fake_ = nullptr;
    std::optional<WebRuntime> web_;
};

struct HeaderCase {
    HttpMethod method;
    bool needToken;
    const char* token;          // null: no token source installed
    const char* authorization;  // expected header value; null: no header
};

TEST_F(ScriptedWebApi, SendsTheProgramsHeadersTimeOutAndBody) {
    // An empty token and a missing source both give "Bearer " with nothing after it. Without
    // needToken there is no header, even when a source is installed.
    const HeaderCase cases[] = {
        {HttpMethod::Get, false, "tok-1", nullptr},
        {HttpMethod::Get, true, "tok-1", "Bearer tok-1"},
        {HttpMethod::Get, true, "", "Bearer "},
        {HttpMethod::Get, true, nullptr, "Bearer "},
        {HttpMethod::Post, false, "tok-1", nullptr},
        {HttpMethod::Post, true, "tok-2", "Bearer tok-2"},
        {HttpMethod::Post, true, nullptr, "Bearer "},
    };
    // Declared outside the loop because its address stays installed from one case to the next.
    FixedToken token;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const HeaderCase& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i);
        token.token = c.token ? c.token : "";
        // Passing null also removes the source installed by the case before.
        ServerConnectionManager::SetUserTokenSource(c.token ? &token : nullptr);
        // The task is dropped on purpose: the request is already listed in Sent() when Send
        // returns, so no frame has to run.
        Send(c.method, std::string(kRoot) + "user/me", c.needToken);

        // The list grows with each case, so the newest request is the last one.
        const auto& sent = fake_->Sent().back().request;
        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.url, "http://api.test/user/me");
        EXPECT_DOUBLE_EQ(sent.timeoutSeconds, 5.0);
        // Counted because the loop below checks only headers that are present; the counts catch
        // one that is missing or sent twice.
        int agents = 0, auths = 0, types = 0;
        for (const auto& h : sent.headers) {
            if (h.name == "User-Agent") {
                ++agents;
                EXPECT_EQ(h.value, "Velmara3D HTTP Client");
            } else if (h.name == "Authorization") {
                ++auths;
                // Stops the test before the next line would compare a string with a null pointer.
                ASSERT_NE(c.authorization, nullptr);
                EXPECT_EQ(h.value, c.authorization);
            } else if (h.name == "Content-Type") {
                ++types;
                EXPECT_EQ(h.value, "application/json; charset=utf-8");
            }
        }
        EXPECT_EQ(agents, 1);
        EXPECT_EQ(auths, c.authorization ? 1 : 0);
        EXPECT_EQ(types, c.method == HttpMethod::Post ? 1 : 0);
        if (c.method == HttpMethod::Post) {
            EXPECT_EQ(sent.body, R"({"a":1})");
        }
    }
}

struct AnswerCase {
    HttpMethod method;
    int status;
    const char* body;
    // nullopt means the response has no body at all, which differs from the empty string expected
    // for 204.
    std::optional<std::string> expectedBody;
};

TEST_F(ScriptedWebApi, KeepsTheBodyOnlyForSuccessCodes) {
    // 299 and 300 are the two sides of the limit: the first keeps its body, the second loses it.
    // An error status still completes the task, and only its body is dropped.
    const AnswerCase cases[] = {
        {HttpMethod::Get, 200, R"({"id":1})", R"({"id":1})"},
        {HttpMethod::Get, 204, "", ""},
        {HttpMethod::Get, 299, "x", "x"},
        {HttpMethod::Get, 300, "moved", std::nullopt},
        {HttpMethod::Get, 404, R"({"detail":"User not found"})", std::nullopt},
        {HttpMethod::Get, 500, "oops", std::nullopt},
        {HttpMethod::Post, 200, R"({"access_token":"t"})", R"({"access_token":"t"})"},
        {HttpMethod::Post, 400, R"({"detail":"wrong"})", std::nullopt},
        {HttpMethod::Post, 422, "{}", std::nullopt},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const AnswerCase& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i << " status " << c.status);
        // Each case has its own URL, so a route set by an earlier case cannot answer it.
        const std::string url = std::string(kRoot) + "answer/" + std::to_string(i);
        fake_->Route(c.method, url, c.status, c.body);
        const Task<Response> task = Send(c.method, url, false);
        EXPECT_FALSE(task.done()) << "an answer arrives only in a frame's poll";
        ASSERT_TRUE(Wait(task));
        ASSERT_TRUE(task.succeeded()) << task.error();
        EXPECT_EQ(task.result().responseCode, c.status);
        EXPECT_EQ(task.result().responseBody, c.expectedBody);
    }
}

struct ErrorCase {
    HttpMethod method;
    HttpError error;
    bool completesWith408;  // else the task fails
};

TEST_F(ScriptedWebApi, PostTimeOutGives408AndEveryOtherErrorFailsTheTask) {
    // For a POST a cancelled request counts like a time-out and completes with 408. A GET has no
    // such case and fails on each of its errors.
    const ErrorCase cases[] = {
        {HttpMethod::Post, HttpError::TimedOut, true},
        {HttpMethod::Post, HttpError::Cancelled, true},
        {HttpMethod::Post, HttpError::Network, false},
        {HttpMethod::Post, HttpError::BodyTooLarge, false},
        {HttpMethod::Get, HttpError::TimedOut, false},
        {HttpMethod::Get, HttpError::Cancelled, false},
        {HttpMethod::Get, HttpError::Network, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const ErrorCase& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i << " " << engine::http::ToString(c.error));
        const Task<Response> task = Send(c.method, std::string(kRoot) + "x", false);
        // Failures are addressed by index in the sent list; size() - 1 is the request made on the
        // line above.
        fake_->Fail(fake_->Sent().size() - 1, c.error, "scripted failure");
        ASSERT_TRUE(Wait(task));
        if (c.completesWith408) {
            ASSERT_TRUE(task.succeeded());
            EXPECT_EQ(task.result().responseCode, 408);
            EXPECT_FALSE(task.result().responseBody.has_value());
        } else {
            ASSERT_TRUE(task.failed());
            // The client's error text reaches the task unchanged.
            EXPECT_EQ(task.error(), "scripted failure");
        }
    }
}

TEST_F(ScriptedWebApi, RefusesATokenThatWouldInjectAHeader) {
    FixedToken token;
    // A carriage return and line feed end a header line, so the rest of this token would be sent
    // as a header of its own. The task has to fail instead.
    token.token = "abc\r\nX-Evil: 1";
    ServerConnectionManager::SetUserTokenSource(&token);
    const Task<Response> task = Send(HttpMethod::Get, std::string(kRoot) + "user/me", true);
    ASSERT_TRUE(Wait(task));
    EXPECT_TRUE(task.failed());
}

// ---- over libcurl against velmara3d-webapi-dev on loopback

class DevWebApi : public velmara_test::SharedWebApiDev<true> {
  protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without a
        // server or with web_ empty.
        ASSERT_NE(server_, nullptr);
        web_.emplace(engine::http::CreateCurlHttpClient(), server_->BaseUrl());
    }
    // Runs even when SetUp failed, so it touches only the static token source and not web_.
    void TearDown() override { ServerConnectionManager::SetUserTokenSource(nullptr); }

    ServerConnectionManager& connection() { return *web_->connection; }
    // The path is appended as it is, so callers leave out the leading slash.
    std::string Url(const std::string& path) const { return server_->BaseUrl() + path; }
    bool Wait(const Task<Response>& task) {
        return StepUntil(web_->runtime, [&] { return task.done(); });
    }

    std::optional<WebRuntime> web_;
};


TEST_F(DevWebApi, AnswersWith200204And404) {
    // All four requests are started before the first wait, so they are in flight together and each
    // task must receive its own answer.
    const Task<Response> list =
        connection().SendGetRequestAsync(Url("game_server/?skip=0&limit=5"), false);
    const Task<Response> empty =
        connection().SendGetRequestAsync(Url("test/status/204/user/me"), false);
    const Task<Response> missing =
        connection().SendGetRequestAsync(Url("test/status/404/user/me"), true);
    // The login body has a username and nothing else, which the server answers with 422.
    const Task<Response> wrong =
        connection().SendPostRequestAsync(Url("auth/login"), R"({"username":"alice"})", false);
    for (const auto* task : {&list, &empty, &missing, &wrong}) {
        ASSERT_TRUE(Wait(*task));
        ASSERT_TRUE(task->succeeded()) << task->error();
    }
    EXPECT_EQ(list.result().responseCode, 200);
    // Checked before the next line dereferences the optional.
    ASSERT_TRUE(list.result().responseBody);
    EXPECT_TRUE(nlohmann::json::parse(*list.result().responseBody).is_array());
    EXPECT_EQ(empty.result().responseCode, 204);
    // A 204 is a success, so the body is present but empty; the 404 and 422 below have none.
    EXPECT_EQ(empty.result().responseBody, std::optional<std::string>(""));
    EXPECT_EQ(missing.result().responseCode, 404);
    EXPECT_FALSE(missing.result().responseBody);
    EXPECT_EQ(wrong.result().responseCode, 422);
    EXPECT_FALSE(wrong.result().responseBody);
}

TEST_F(DevWebApi, StalledPostGives408AndStalledGetFails) {
    // Shortened so the test does not wait the full five seconds.
    connection().timeoutSeconds = 0.3;
    const Task<Response> post =
        connection().SendPostRequestAsync(Url("test/stall/20/auth/login"), "{}", false);
    // Sent before the wait on the POST, so both time-outs run side by side rather than one after
    // the other.
    const Task<Response> get = connection().SendGetRequestAsync(Url("test/stall/20/user/me"), true);
    ASSERT_TRUE(Wait(post));
    ASSERT_TRUE(Wait(get));
    ASSERT_TRUE(post.succeeded()) << post.error();
    EXPECT_EQ(post.result().responseCode, 408);
    EXPECT_FALSE(post.result().responseBody);
    EXPECT_TRUE(get.failed());
    // The wording comes from the real client, so the test asks only that there is some.
    EXPECT_FALSE(get.error().empty());
}

// The headers as the server received them (its parser trims values, so an
// empty token reads as "Bearer").
nlohmann::json Headers(const Response& echo) {
    // A missing body is read as an empty object, so at("headers") throws and the test fails there
    // rather than on an empty optional.
    return nlohmann::json::parse(echo.responseBody.value_or("{}")).at("headers");
}
// Expects an array of [name, value] pairs and compares names exactly, including case. With several
// matches *value holds the last one; with none it keeps its old content, so check the count before
// reading it.
int CountHeader(const nlohmann::json& headers, const std::string& name, std::string* value) {
    int count = 0;
    for (const auto& h : headers) {
        if (h.at(0).get<std::string>() != name) continue;
        ++count;
        *value = h.at(1).get<std::string>();
    }
    return count;
}

TEST_F(DevWebApi, ServerSeesTheUserAgentAndBearerHeadersExactly) {
    FixedToken token;
    token.token = "tok-xyz";
    ServerConnectionManager::SetUserTokenSource(&token);
    const Task<Response> get = connection().SendGetRequestAsync(Url("test/echo"), true);
    // Sent without needToken while a token source is installed, to show that the flag alone
    // decides about the Authorization header.
    const Task<Response> post =
        connection().SendPostRequestAsync(Url("test/echo"), R"({"k":"v"})", false);
    ASSERT_TRUE(Wait(get));
    ASSERT_TRUE(Wait(post));
    ASSERT_TRUE(get.succeeded() && post.succeeded());

    // Reused for each lookup. The ASSERT on the count comes before each comparison, so a value
    // left over from an earlier header cannot pass for this one.
    std::string value;
    const auto getHeaders = Headers(get.result());
    ASSERT_EQ(CountHeader(getHeaders, "User-Agent", &value), 1);
    EXPECT_EQ(value, "Velmara3D HTTP Client");
    ASSERT_EQ(CountHeader(getHeaders, "Authorization", &value), 1);
    EXPECT_EQ(value, "Bearer tok-xyz");

    const auto postHeaders = Headers(post.result());
    ASSERT_EQ(CountHeader(postHeaders, "User-Agent", &value), 1);
    EXPECT_EQ(value, "Velmara3D HTTP Client");
    // Must be 0: the token belongs only to the GET, which asked for it.
    EXPECT_EQ(CountHeader(postHeaders, "Authorization", &value), 0);
    ASSERT_EQ(CountHeader(postHeaders, "Content-Type", &value), 1);
    EXPECT_EQ(value, "application/json; charset=utf-8");
    // The echo returns the request body as a JSON string, so this compares the exact text sent,
    // not a parsed object.
    EXPECT_EQ(nlohmann::json::parse(*post.result().responseBody).at("body"), R"({"k":"v"})");
}

}  // namespace
