// SPDX-License-Identifier: MIT
// velmara3d-webapi-dev: a small local web API with the endpoints the program
// calls, for tests and local runs. Prints "listening on ADDR:PORT" as its first
// line on standard output and serves until SIGINT or SIGTERM.
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <thread>

#include "tools/webapi-dev/ApiContext.h"
#include "tools/webapi-dev/ApiRoutes.h"
#include "tools/webapi-dev/PasswordHash.h"
#include "tools/webapi-dev/TestHooks.h"
#include "tools/webapi-dev/WebApiOptions.h"

namespace {

using webapi_dev::WebApiOptions;

int PrintPasswordRecord() {
    std::string password;
    std::getline(std::cin, password);
    auto record = webapi_dev::HashPassword(password);
    if (!record) {
        std::cerr << "could not hash the password\n";
        return 1;
    }
    std::cout << webapi_dev::ToJson(*record).dump() << "\n";
    return 0;
}

// Worker threads of the server. Each open connection holds one, and a stalled
// test request holds its thread for the whole stall.
constexpr std::size_t kServerThreads = 32;

void ConfigureServer(httplib::Server& server) {
    server.new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
    // One line per request; paths never hold tokens and headers are not logged.
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::fprintf(stderr, "[webapi-dev] %s %s %d\n", req.method.c_str(), req.path.c_str(),
                     res.status);
    });
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            res.status = 500;
            res.set_content(R"({"detail":"Internal server error"})", "application/json");
        });
}

int Serve(const WebApiOptions& options) {
    std::string error;
    auto users = webapi_dev::UserStore::Load(options.dataDir, &error);
    auto servers =
        users ? webapi_dev::GameServerStore::Load(options.dataDir, &error) : std::nullopt;
    if (!users || !servers) {
        std::cerr << "velmara3d-webapi-dev: " << error << "\n";
        return 2;
    }
    webapi_dev::ApiContext context(std::move(*users), std::move(*servers));

    // Signals are taken by sigwait below; the server's threads inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::atomic<bool> stopping{false};
    httplib::Server server;
    ConfigureServer(server);
    webapi_dev::RegisterApiRoutes(server, context, options.dataDir);
    if (options.testHooks) webapi_dev::RegisterTestHooks(server, stopping);

    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port(options.bindAddress);
    } else if (!server.bind_to_port(options.bindAddress, port)) {
        port = -1;
    }
    if (port <= 0) {
        std::cerr << "velmara3d-webapi-dev: cannot listen on " << options.bindAddress << ":"
                  << options.port << "\n";
        return 3;
    }
    std::atomic<bool> listenEnded{false};
    std::thread listener([&server, &listenEnded] {
        server.listen_after_bind();
        listenEnded = true;
        kill(getpid(), SIGTERM);  // wake the main thread if listening ends by itself
    });
    // Announce the port only once connections are being accepted: the listen
    // backlog is small, and a burst of connections before that would wait for
    // the clients' SYN retransmission.
    while (!server.is_running() && !listenEnded) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::cout << "listening on " << options.bindAddress << ":" << port << std::endl;
    std::cerr << "[webapi-dev] " << context.users.Count() << " users, data " << options.dataDir
              << (options.testHooks ? ", test hooks on" : "") << "\n";

    int received = 0;
    sigwait(&signals, &received);
    stopping = true;
    server.stop();
    listener.join();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options =
        webapi_dev::ParseWebApiOptions(argc, argv, VELMARA_WEBAPI_DEV_DEFAULT_DATA, &error);
    if (!options) {
        std::cerr << "velmara3d-webapi-dev: " << error << "\n" << webapi_dev::WebApiUsage();
        return 2;
    }
    if (options->help) {
        std::cout << webapi_dev::WebApiUsage();
        return 0;
    }
    if (options->hashPassword) return PrintPasswordRecord();
    return Serve(*options);
}
