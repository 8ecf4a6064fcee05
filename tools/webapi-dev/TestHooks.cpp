// SPDX-License-Identifier: MIT
#include "tools/webapi-dev/TestHooks.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

namespace webapi_dev {

namespace {

using Json = nlohmann::ordered_json;

// The route admits only codes 200 to 599, so the conversion to int cannot fail.
void Status(const httplib::Request& req, httplib::Response& res) {
    const int code = std::stoi(req.matches[1].str());
    res.status = code;
    // HTTP allows no body on 204 and 304, and sending one could upset the client's reading of the
    // connection.
    if (code != 204 && code != 304) {
        res.set_content(Json{{"status", code}}.dump(), "application/json");
    }
}

void Stall(const httplib::Request& req, httplib::Response& res, const std::atomic<bool>& stopping) {
    // The route takes up to four digits, so 9999 converts without overflow and is then cut to 60.
    const int seconds = std::min(std::stoi(req.matches[1].str()), kMaxStallSeconds);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // Sleeps in 20 ms slices instead of once, so a set flag is noticed within about one slice. The
    // steady clock keeps the length right when the system time is changed.
    while (std::chrono::steady_clock::now() < until && !stopping) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    res.set_content("{}", "application/json");
}

void Echo(const httplib::Request& req, httplib::Response& res) {
    // An array of pairs rather than an object, so a header sent twice shows up twice.
    Json headers = Json::array();
    for (const auto& [name, value] : req.headers) {
        // The server library adds the connection's addresses as pseudo headers.
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
            name == "LOCAL_PORT") {
            continue;
        }
        headers.push_back(Json::array({name, value}));
    }
    Json body{{"method", req.method}, {"path", req.path}, {"headers", headers}, {"body", req.body}};
    // By default dump() throws on bytes that are not UTF-8; the replace handler substitutes them,
    // so a binary body still gets an answer.
    res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

void Bytes(const httplib::Request& req, httplib::Response& res) {
    // Twelve digits fit in a long long, so the limit is compared on the true number before
    // anything is allocated. Exactly 67108864 passes.
    const long long count = std::stoll(req.matches[1].str());
    if (count > kMaxTestBodyBytes) {
        res.status = 422;
        return;
    }
    if (req.get_param_value("chunked") != "1") {
        res.set_content(std::string(static_cast<std::size_t>(count), 'x'), "text/plain");
        return;
    }
    // The provider runs after this handler has returned, hence count is captured by value. It is
    // called again with the offset reached so far: for 150000 bytes it writes 65536, 65536 and
    // 18928, then finds nothing left and calls done(). A count of 0 goes straight to done().
    res.set_chunked_content_provider(
        "text/plain", [count](std::size_t offset, httplib::DataSink& sink) {
            const std::size_t left = static_cast<std::size_t>(count) - offset;
            if (left == 0) {
                sink.done();
                return true;
            }
            const std::string piece(std::min<std::size_t>(left, 64 * 1024), 'x');
            return sink.write(piece.data(), piece.size());
        });
}

void Redirect(const httplib::Request& req, httplib::Response& res) {
    res.set_redirect(req.get_param_value("to"), 302);
}

}  // namespace

void RegisterTestHooks(httplib::Server& server, const std::atomic<bool>& stopping) {
    const char* status = R"(/test/status/([2-5][0-9][0-9])(/.*)?)";
    server.Get(status, Status);
    server.Post(status, Status);
    const char* stall = R"(/test/stall/([0-9]{1,4})(/.*)?)";
    // Holds a reference to the flag, so the flag must outlive the server.
    auto stallHandler = [&stopping](const auto& req, auto& res) { Stall(req, res, stopping); };
    server.Get(stall, stallHandler);
    server.Post(stall, stallHandler);
    server.Get("/test/echo", Echo);
    server.Post("/test/echo", Echo);
    server.Get(R"(/test/bytes/([0-9]{1,12}))", Bytes);
    server.Get("/test/redirect", Redirect);
}

}  // namespace webapi_dev
