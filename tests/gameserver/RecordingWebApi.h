// SPDX-License-Identifier: MIT
#pragma once
// A loopback HTTP server for tests that records every POST (arrival time,
// path, headers, body) and answers 200 "{}" (or the given status, with no
// body for 204). Port chosen by the system.

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmara_test {

class RecordingWebApi {
  public:
    struct Request {
        std::chrono::steady_clock::time_point at;
        std::string path;
        httplib::Headers headers;
        std::string body;
    };

    explicit RecordingWebApi(int status = 200) {
        server_.Post(R"(/.*)", [this, status](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            requests_.push_back(
                {std::chrono::steady_clock::now(), req.path, req.headers, req.body});
            res.status = status;
            if (status != 204) res.set_content("{}", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RecordingWebApi() {
        server_.stop();
        thread_.join();
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::vector<Request> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Waits until `n` requests have arrived (true) or the deadline passes.
    bool WaitForRequests(size_t n, std::chrono::seconds deadline) const {
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (std::chrono::steady_clock::now() < end) {
            if (Requests().size() >= n) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
};

}  // namespace velmara_test
