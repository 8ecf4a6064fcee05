// SPDX-License-Identifier: MIT
// The libcurl client against velmara3d-webapi-dev on loopback.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "engine/http/HttpClient.h"
#include "tests/webapi/PumpUntilDone.h"
#include "tests/webapi/SharedWebApiDev.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace {

using engine::http::HttpBodyKind;
using engine::http::HttpClient;
using engine::http::HttpError;
using engine::http::HttpMethod;
using engine::http::HttpRequest;
using engine::http::HttpRequestHandle;
using velmara_test::PumpUntilDone;
using velmara_test::WebApiDevProcess;

// Sends requests through the curl client to a local server and checks what the handle reports:
// status, body, picture and kind of error. Request fills in the common fields, SendAndWait sends
// and drives the client until the handle is done, and the test then reads the result. The cancel
// and in-flight tests call Send and Poll themselves, because the state between those calls is what
// they check. Where the exact header bytes matter, RawOnceServer takes the place of the shared
// server.
class HttpClientTest : public velmara_test::SharedWebApiDev<true> {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so Url does not dereference a
    // null server_.
    void SetUp() override { ASSERT_NE(server_, nullptr); }

    static std::string Url(const std::string& path) { return server_->BaseUrl() + path; }

    HttpRequest Request(HttpMethod method, const std::string& path, double timeout = 20) {
        HttpRequest request;
        request.method = method;
        request.url = Url(path);
        request.timeoutSeconds = timeout;
        return request;
    }

    // Takes the request by value, so a test that passes a named request can still compare its
    // headers and body with the answer. EXPECT is used because gtest's ASSERT macros return
    // without a value and cannot stand in a function that returns a handle.
    HttpRequestHandle SendAndWait(HttpRequest request) {
        HttpRequestHandle handle = client_->Send(std::move(request));
        EXPECT_TRUE(PumpUntilDone(*client_, handle));
        return handle;
    }

    // gtest builds a new fixture object for each test, so a request left running in one test
    // cannot affect the RunningCount of the next.
    std::unique_ptr<HttpClient> client_ = engine::http::CreateCurlHttpClient();
};

TEST_F(HttpClientTest, ReportsStatusAndBodyOfEveryAnswerForGetAndPost) {
    struct Case {
        const char* path;
        int status;
        bool emptyBody;
    };
    // A 404 or 503 is a complete answer: Error stays None and just Succeeded turns false. The 204
    // row is the one without a body, so its text is compared with "" and not parsed as JSON.
    const Case cases[] = {{"test/status/200", 200, false},
                          {"test/status/204", 204, true},
                          {"test/status/404", 404, false},
                          {"test/status/503", 503, false},
                          {"test/status/500/auth/login", 500, false}};
    for (HttpMethod method : {HttpMethod::Get, HttpMethod::Post}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(method == HttpMethod::Get ? "GET " : "POST ") + c.path);
            HttpRequestHandle handle = SendAndWait(Request(method, c.path));
            EXPECT_EQ(handle.Error(), HttpError::None) << handle.ErrorText();
            EXPECT_EQ(handle.StatusCode(), c.status);
            EXPECT_EQ(handle.Succeeded(), c.status >= 200 && c.status <= 299);
            EXPECT_FALSE(handle.TimedOut());
            if (c.emptyBody) {
                EXPECT_EQ(handle.Body(), "");
            } else {
                EXPECT_EQ(nlohmann::json::parse(handle.Body())["status"], c.status);
            }
        }
    }
    // Finished requests must have left the client's count, even though their handles existed until
    // the end of each loop pass.
    EXPECT_EQ(client_->RunningCount(), 0u);
}

TEST_F(HttpClientTest, StalledRequestTimesOutWithoutStatus) {
    for (HttpMethod method : {HttpMethod::Post, HttpMethod::Get}) {
        SCOPED_TRACE(method == HttpMethod::Get ? "GET" : "POST");
        // The 0.3 second limit has to run out before the stalled answer comes, while the default
        // of 20 would leave far more time.
        HttpRequest request = Request(method, "test/stall/5", 0.3);
        request.body = R"({"state":"running"})";
        HttpRequestHandle handle = SendAndWait(std::move(request));
        EXPECT_TRUE(handle.TimedOut());
        EXPECT_EQ(handle.Error(), HttpError::TimedOut);
        // 0 stands for no status received, which tells a timeout apart from an answer with an
        // error status.
        EXPECT_EQ(handle.StatusCode(), 0);
        EXPECT_FALSE(handle.Succeeded());
        EXPECT_FALSE(handle.ErrorText().empty());
    }
}

TEST_F(HttpClientTest, HeadersAndBodyArriveExactly) {
    HttpRequest request = Request(HttpMethod::Post, "test/echo");
    // The values include a semicolon, mixed case and a double space, which would show any
    // trimming, folding or rewriting on the way.
    request.headers = {{"User-Agent", "Velmara3D HTTP Client"},
                       {"Authorization", "Bearer abc.DEF-123"},
                       {"Content-Type", "application/json; charset=utf-8"},
                       {"X-Spaces", "a  b"}};
    // The name takes more bytes in UTF-8 than it has characters, so a length counted in characters
    // would cut the body short. The escaped quote checks that the text is passed on without
    // another round of escaping.
    request.body = "{\"username\":\"陈晨\",\"password\":\"p\\\"w\"}";
    HttpRequestHandle handle = SendAndWait(request);
    ASSERT_EQ(handle.StatusCode(), 200) << handle.ErrorText();
    const auto echo = nlohmann::json::parse(handle.Body());
    EXPECT_EQ(echo["method"], "POST");
    EXPECT_EQ(echo["path"], "/test/echo");
    EXPECT_EQ(echo["body"], request.body);
    for (const auto& sent : request.headers) {
        SCOPED_TRACE(sent.name);
        // Counting is needed because the comparison inside the loop runs just for headers that are
        // found: a missing header would pass unnoticed, and so would one sent twice with the same
        // value.
        int seen = 0;
        for (const auto& pair : echo["headers"]) {
            if (pair[0] != sent.name) continue;
            ++seen;
            EXPECT_EQ(pair[1], sent.value);
        }
        EXPECT_EQ(seen, 1);
    }
    // No header of curl's own that the caller did not ask for.
    for (const auto& pair : echo["headers"]) EXPECT_NE(pair[0], "Expect");
}

// Reads one request's raw bytes on a loopback socket and answers 204, so a test
// sees the header lines exactly as they went out (a server's parser would trim
// "Bearer " to "Bearer" and drop empty values).
class RawOnceServer {
  public:
    // The zeroed address leaves the port at 0, which lets the system pick a free one; getsockname
    // then reads it back for Url. The socket is already listening when the constructor returns, so
    // a client can connect even if the thread has not reached accept yet.
    RawOnceServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 1);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because Serve uses listener_ and received_ at once from the other thread.
        thread_ = std::thread([this] { Serve(); });
    }
    // The order matters. shutdown wakes a Serve that is still blocked in accept when no client
    // came, join waits for the thread to end, and only then is the descriptor closed, so the
    // thread cannot use a number that has been given to another socket.
    ~RawOnceServer() {
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/raw"; }
    // Valid after the client has seen the answer.
    const std::string& Received() const { return received_; }

  private:
    void Serve() {
        const int fd = accept(listener_, nullptr, nullptr);
        // Reached when the destructor shuts the listener down before a connection arrived.
        if (fd < 0) return;
        char buffer[4096];
        // The header block ends with an empty line and may come in several reads. Searching the
        // whole text gathered so far also finds an end mark that is split between two reads. A
        // request body is not waited for.
        while (received_.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            // 0 means the peer closed the connection and a negative value means an error; both end
            // the loop with whatever has been received.
            if (n <= 0) break;
            received_.append(buffer, static_cast<std::size_t>(n));
        }
        // The array includes a terminating zero byte, which the "sizeof answer - 1" below leaves
        // out. "Connection: close" tells the client not to reuse a connection that is about to be
        // closed.
        const char answer[] = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
        (void)!write(fd, answer, sizeof answer - 1);
        close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string received_;
};

TEST_F(HttpClientTest, HeaderLinesGoOutByteForByteEvenWithTrailingSpaceOrEmptyValue) {
    RawOnceServer raw;
    HttpRequest request;
    request.url = raw.Url();
    request.timeoutSeconds = 20;
    request.headers = {
        {"User-Agent", "Velmara3D HTTP Client"}, {"Authorization", "Bearer "}, {"X-Empty", ""}};
    HttpRequestHandle handle = SendAndWait(request);
    ASSERT_EQ(handle.StatusCode(), 204) << handle.ErrorText();
    const std::string& sent = raw.Received();
    // The search text includes the line breaks on both sides, so a match proves the whole line and
    // not just a part of it.
    EXPECT_NE(sent.find("\r\nUser-Agent: Velmara3D HTTP Client\r\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("\r\nAuthorization: Bearer \r\n"), std::string::npos) << sent;
    // An empty value goes out with nothing after the colon, while the "Bearer " line above keeps
    // its trailing space.
    EXPECT_NE(sent.find("\r\nX-Empty:\r\n"), std::string::npos) << sent;
}

TEST_F(HttpClientTest, BearerHeaderIsNotCarriedAcrossARedirectToAnotherPort) {
    RawOnceServer raw;
    HttpRequest request = Request(HttpMethod::Get, "test/redirect?to=" + raw.Url());
    request.headers = {{"Authorization", "Bearer secret-token"}, {"X-Kept", "1"}};
    HttpRequestHandle handle = SendAndWait(request);
    ASSERT_EQ(handle.StatusCode(), 204) << handle.ErrorText();
    // Shows that the redirected request did arrive with its other header; without this, the
    // missing token below could simply mean that nothing was received.
    EXPECT_NE(raw.Received().find("\r\nX-Kept: 1\r\n"), std::string::npos) << raw.Received();
    EXPECT_EQ(raw.Received().find("secret-token"), std::string::npos) << raw.Received();
}

TEST_F(HttpClientTest, PostWithoutContentTypeSendsNone) {
    HttpRequest request = Request(HttpMethod::Post, "test/echo");
    // For a POST with a body, libcurl adds a form Content-Type of its own unless told otherwise,
    // so the client has to suppress it.
    request.body = "x=1";
    HttpRequestHandle handle = SendAndWait(request);
    ASSERT_EQ(handle.StatusCode(), 200);
    const nlohmann::json echoed = nlohmann::json::parse(handle.Body());  // must outlive the loop
    for (const auto& pair : echoed["headers"]) {
        EXPECT_NE(pair[0], "Content-Type");
    }
}

// The limit is inclusive: with maxBodyBytes 1000, a body of 1000 bytes arrives and one of 1001
// fails. Both ways of sending are needed, since a plain answer can announce its size in
// Content-Length, while a chunked one has no announced size and must be counted as it comes in.
TEST_F(HttpClientTest, BodyUpToTheLimitArrivesAndOneByteMoreIsRefused) {
    struct Case {
        std::size_t limit;
        std::size_t size;
        bool chunked;
    };
    // The largest cases use the client's own constant, so they move with it when it changes.
    const std::size_t kDefault = engine::http::kMaxBodyBytes;
    const Case cases[] = {{1000, 1000, false},
                          {1000, 1001, false},
                          {1000, 1000, true},
                          {1000, 1001, true},
                          {1, 0, false},
                          {kDefault, kDefault, true},
                          {kDefault, kDefault + 1, false},
                          {kDefault, kDefault + 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.limit) + " size " + std::to_string(c.size) +
                     (c.chunked ? " chunked" : ""));
        HttpRequest request = Request(HttpMethod::Get, "test/bytes/" + std::to_string(c.size) +
                                                           (c.chunked ? "?chunked=1" : ""));
        request.maxBodyBytes = c.limit;
        HttpRequestHandle handle = SendAndWait(request);
        if (c.size <= c.limit) {
            EXPECT_EQ(handle.Error(), HttpError::None) << handle.ErrorText();
            EXPECT_EQ(handle.Body().size(), c.size);
        } else {
            EXPECT_EQ(handle.Error(), HttpError::BodyTooLarge);
            EXPECT_FALSE(handle.Succeeded());
            // Bytes that came in before the limit was hit must not be handed out as if they were
            // the body.
            EXPECT_EQ(handle.Body(), "");
        }
    }
}

TEST_F(HttpClientTest, PictureDownloadIsDecoded) {
    HttpRequest request = Request(HttpMethod::Get, "static/avatars/demo.png");
    request.bodyKind = HttpBodyKind::Picture;
    HttpRequestHandle handle = SendAndWait(request);
    ASSERT_TRUE(handle.Succeeded()) << handle.ErrorText();
    const engine::http::RgbaImage* picture = handle.Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 16);
    EXPECT_EQ(picture->height, 16);
    // Pixel (8, 8) starts at byte (8 * 16 + 8) * 4 = 544; offsets 0, 2 and 3 from there are red,
    // blue and alpha.
    const std::uint8_t* centre = &picture->pixels[(8 * 16 + 8) * 4];
    EXPECT_EQ(centre[3], 255);
    EXPECT_GT(centre[2], centre[0]);   // the disc is blue
    EXPECT_EQ(picture->pixels[3], 0);  // the corner is transparent
}

TEST_F(HttpClientTest, PictureRequestThatIsNotAPictureFailsAndAMissingOneHasNone) {
    HttpRequest notPicture = Request(HttpMethod::Get, "static/checkUpdate.json");
    notPicture.bodyKind = HttpBodyKind::Picture;
    HttpRequestHandle bad = SendAndWait(notPicture);
    EXPECT_EQ(bad.Error(), HttpError::ImageDecodeFailed);
    // The status of the answer is kept although decoding failed, so Succeeded has to look at the
    // error as well as the status.
    EXPECT_EQ(bad.StatusCode(), 200);
    EXPECT_FALSE(bad.Succeeded());
    EXPECT_EQ(bad.Picture(), nullptr);

    HttpRequest missing = Request(HttpMethod::Get, "static/avatars/nobody.png");
    missing.bodyKind = HttpBodyKind::Picture;
    HttpRequestHandle none = SendAndWait(missing);
    // A 404 for a picture is reported through its status and not as a decoding error; callers must
    // check Picture for null even when Error is None.
    EXPECT_EQ(none.Error(), HttpError::None);
    EXPECT_EQ(none.StatusCode(), 404);
    EXPECT_EQ(none.Picture(), nullptr);
}

TEST_F(HttpClientTest, CancelEndsTheRequestAtOnceAndPollDropsIt) {
    HttpRequestHandle handle = client_->Send(Request(HttpMethod::Post, "test/stall/5"));
    // One Poll gets the request under way without finishing it, so the cancel below hits a running
    // transfer.
    client_->Poll();
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(client_->RunningCount(), 1u);
    handle.Cancel();
    // Cancel takes effect on the handle itself with no Poll in between; the client's count is
    // checked after the next Poll.
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Error(), HttpError::Cancelled);
    EXPECT_FALSE(handle.TimedOut());
    client_->Poll();
    EXPECT_EQ(client_->RunningCount(), 0u);
    handle.Cancel();  // a second cancel changes nothing
    EXPECT_EQ(handle.Error(), HttpError::Cancelled);
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsWhatRunsAndKeepsHandlesReadable) {
    HttpRequestHandle handle = client_->Send(Request(HttpMethod::Get, "test/stall/5"));
    client_->Poll();
    // The handle outlives the client here, so its result must not depend on the client object
    // still existing.
    client_.reset();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Error(), HttpError::Cancelled);
}

TEST_F(HttpClientTest, ManyRequestsInFlightEachGetTheirOwnAnswer) {
    std::vector<HttpRequestHandle> handles;
    for (int i = 0; i < 12; ++i) {
        HttpRequest request = Request(HttpMethod::Post, "test/echo");
        request.body = "request " + std::to_string(i);
        handles.push_back(client_->Send(request));
    }
    // Checked before the first Poll: a request counts as running from Send on.
    EXPECT_EQ(client_->RunningCount(), handles.size());
    // Pumping for one handle also moves the others forward, so later requests may finish early and
    // must keep their own body until they are read.
    for (std::size_t i = 0; i < handles.size(); ++i) {
        ASSERT_TRUE(PumpUntilDone(*client_, handles[i]));
        EXPECT_EQ(nlohmann::json::parse(handles[i].Body())["body"], "request " + std::to_string(i));
    }
}

TEST_F(HttpClientTest, FollowsRedirectsOnlyToHttpOrHttps) {
    HttpRequestHandle followed =
        SendAndWait(Request(HttpMethod::Get, "test/redirect?to=" + Url("test/status/204")));
    EXPECT_EQ(followed.StatusCode(), 204);
    EXPECT_EQ(followed.Error(), HttpError::None);

    // The server's redirect is well formed, so the refusal has to come from the client. With the
    // file target, an empty Body also shows that no local file was read into the answer.
    for (const char* target : {"file:///etc/hostname", "ftp://127.0.0.1/x", "dict://127.0.0.1/"}) {
        SCOPED_TRACE(target);
        HttpRequestHandle refused =
            SendAndWait(Request(HttpMethod::Get, std::string("test/redirect?to=") + target));
        EXPECT_EQ(refused.Error(), HttpError::Network);
        EXPECT_EQ(refused.Body(), "");
        EXPECT_FALSE(refused.Succeeded());
    }
}

TEST_F(HttpClientTest, InvalidRequestEndsAtOnceWithoutPoll) {
    HttpRequest request = Request(HttpMethod::Get, "");
    // Replaces the URL built by Request with a scheme that Send rejects: the handle comes back
    // done and the client does not count it.
    request.url = "file:///etc/passwd";
    HttpRequestHandle handle = client_->Send(request);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Error(), HttpError::InvalidRequest);
    EXPECT_EQ(client_->RunningCount(), 0u);

    // A default-constructed handle can be queried like a finished one and reports the same error
    // as a rejected request.
    HttpRequestHandle neverSent;
    EXPECT_TRUE(neverSent.IsDone());
    EXPECT_EQ(neverSent.Error(), HttpError::InvalidRequest);
    EXPECT_EQ(neverSent.Picture(), nullptr);
}

TEST_F(HttpClientTest, RefusedConnectionIsANetworkError) {
    // A bound socket that does not listen: connecting to its port is refused.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    HttpRequest request = Request(HttpMethod::Get, "");
    request.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    HttpRequestHandle handle = SendAndWait(request);
    // The socket stays bound until the request has ended, so the system cannot give the port to a
    // process that would accept the connection.
    close(fd);
    EXPECT_EQ(handle.Error(), HttpError::Network);
    EXPECT_EQ(handle.StatusCode(), 0);
    EXPECT_FALSE(handle.TimedOut());
}

}  // namespace
