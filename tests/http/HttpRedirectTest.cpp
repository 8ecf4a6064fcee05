// SPDX-License-Identifier: MIT
// The libcurl client on redirects between two loopback servers (ports chosen
// by the system): a sign-in's body goes to no server but the one addressed.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/http/HttpClient.h"
#include "tests/webapi/PumpUntilDone.h"

namespace {

using engine::http::HttpError;
using engine::http::HttpMethod;
using engine::http::HttpRequest;
using engine::http::HttpRequestHandle;

// A server on 127.0.0.1 that records every request and answers "/go/NNN?to=URL"
// with redirect NNN to URL, "/loop" with a 302 to itself, anything else with
// 200 "reached".
class LoopbackServer {
  public:
    // Holds copies of what the tests compare. A request without an Authorization header leaves
    // that field empty.
    struct Seen {
        std::string method, path, body, authorization;
    };

    LoopbackServer() {
        // The handler captures this and is stored in server_, so the object has to stay at the
        // same address while the server runs.
        auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The server calls this on its own threads while the test may be reading the list.
                // The request is recorded before any answer is chosen, so redirecting requests
                // count too.
                std::lock_guard lock(mutex_);
                seen_.push_back({req.method, req.path, req.body, req.get_header_value("Authorization")});
            }
            if (req.path == "/loop") {
                res.set_redirect("/loop", 302);
                return;
            }
            // rfind with position 0 tests for a prefix. For "/go/307?to=..." the path is
            // "/go/307", and substr(4) gives "307" for the status.
            if (req.path.rfind("/go/", 0) == 0) {
                res.set_redirect(req.get_param_value("to"), std::stoi(req.path.substr(4)));
                return;
            }
            res.set_content("reached", "text/plain");
        };
        server_.Get(R"(/.*)", handle);
        server_.Post(R"(/.*)", handle);
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The port is bound before the thread starts, so Url has its number. The wait below lets
        // the constructor return only when the server is running, so a stop right afterwards finds
        // something to stop.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop makes listen_after_bind return, which lets the join finish; the handler can then no
    // longer touch the members that are about to be destroyed.
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Returns a copy made under the lock, so the caller can go through it while the server keeps
    // recording.
    std::vector<Seen> Requests() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Guards seen_; mutable so that the const Requests can lock it.
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
};

class HttpRedirect : public ::testing::Test {
  protected:
    // Sends a POST that carries a token and a password, the two things whose path across redirects
    // the tests follow.
    HttpRequestHandle SignIn(const std::string& url) {
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = url;
        request.timeoutSeconds = 20;
        request.headers = {{"Authorization", "Bearer token-1"},
                           {"Content-Type", "application/json"}};
        request.body = R"({"username":"alice","password":"secret-pw"})";
        HttpRequestHandle handle = client_->Send(request);
        EXPECT_TRUE(velmara_test::PumpUntilDone(*client_, handle));
        return handle;
    }

    // The two servers differ just in their port, which is enough to make them separate origins.
    // The client is declared after them and is therefore destroyed first, while both still run.
    LoopbackServer origin_, other_;
    std::unique_ptr<engine::http::HttpClient> client_ = engine::http::CreateCurlHttpClient();
};

TEST_F(HttpRedirect, ABodyKeepingRedirectToAnotherOriginFailsAndSendsNothingThere) {
    // 307 and 308 require the method and body to be kept, so following one to another origin would
    // hand over the password.
    for (const char* status : {"307", "308"}) {
        SCOPED_TRACE(status);
        HttpRequestHandle handle =
            SignIn(origin_.Url(std::string("/go/") + status + "?to=" + other_.Url("/steal")));
        EXPECT_EQ(handle.Error(), HttpError::Network);
        EXPECT_NE(handle.ErrorText().find("another origin"), std::string::npos) << handle.ErrorText();
        EXPECT_EQ(handle.Body(), "");
    }
    // gtest evaluates the message just on failure, when the list has at least one entry and index
    // 0 is valid.
    EXPECT_TRUE(other_.Requests().empty()) << "the other server was reached: " << other_.Requests()[0].body;
}

TEST_F(HttpRedirect, ABodyKeepingRedirectWithinTheOriginResendsTheBodyAndToken) {
    HttpRequestHandle handle = SignIn(origin_.Url("/go/307?to=" + origin_.Url("/auth/login")));
    ASSERT_EQ(handle.StatusCode(), 200) << handle.ErrorText();
    EXPECT_EQ(handle.Body(), "reached");
    auto seen = origin_.Requests();
    // Entry 0 is the request that was answered with the redirect, entry 1 the one sent to its
    // target.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].path, "/auth/login");
    EXPECT_EQ(seen[1].body, R"({"username":"alice","password":"secret-pw"})");
    EXPECT_EQ(seen[1].authorization, "Bearer token-1");
}

TEST_F(HttpRedirect, ASeeOtherToAnotherOriginContinuesAsAGetWithoutBodyOrToken) {
    // 303 tells the client to fetch the target with GET, so the redirect can be followed across
    // origins: the body is dropped by the method change, and the token must be dropped as well.
    HttpRequestHandle handle = SignIn(origin_.Url("/go/303?to=" + other_.Url("/welcome")));
    ASSERT_EQ(handle.StatusCode(), 200) << handle.ErrorText();
    auto seen = other_.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].body, "");
    EXPECT_EQ(seen[0].authorization, "");
}

TEST_F(HttpRedirect, ALoopOfRedirectsEndsAfterTheLimit) {
    HttpRequest request;
    request.url = origin_.Url("/loop");
    request.timeoutSeconds = 20;
    HttpRequestHandle handle = client_->Send(request);
    ASSERT_TRUE(velmara_test::PumpUntilDone(*client_, handle));
    EXPECT_EQ(handle.Error(), HttpError::Network);
    EXPECT_NE(handle.ErrorText().find("redirects"), std::string::npos) << handle.ErrorText();
    // The first request is not a redirect, hence the + 1: a limit of 5 would give 6 recorded
    // requests.
    EXPECT_EQ(origin_.Requests().size(), static_cast<size_t>(engine::http::kMaxRedirects) + 1);
}

}  // namespace
