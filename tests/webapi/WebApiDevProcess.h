// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace velmara_test {

// The velmara3d-webapi-dev program running on 127.0.0.1 with a port the
// system picked, for tests. Destroying it stops the program (SIGTERM, then
// SIGKILL if it has not ended within a few seconds); the program also dies
// with the test process.
class WebApiDevProcess {
  public:
    // The data folder shipped with the tool.
    static std::string DefaultDataDir();

    // Starts the program with --port 0 --bind 127.0.0.1 --data dataDir, plus
    // --test-hooks when asked, and waits for its "listening on" line. Returns
    // null when it could not start; *error says why.
    static std::unique_ptr<WebApiDevProcess> Start(const std::string& dataDir, bool testHooks,
                                                   std::string* error);

    ~WebApiDevProcess();
    WebApiDevProcess(const WebApiDevProcess&) = delete;
    WebApiDevProcess& operator=(const WebApiDevProcess&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT/", the web API's base address.
    std::string BaseUrl() const;

  private:
    WebApiDevProcess(pid_t pid, int stdoutFd, int port)
        : pid_(pid), stdoutFd_(stdoutFd), port_(port) {}

    pid_t pid_;
    int stdoutFd_;
    int port_;
};

}  // namespace velmara_test
