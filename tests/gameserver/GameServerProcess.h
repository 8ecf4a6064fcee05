// SPDX-License-Identifier: MIT
#pragma once
// `velmara3d --server` running in its own temporary working directory, for
// end-to-end tests; its standard output and error go to a log file there.
// Destroying it stops the program (SIGTERM, then SIGKILL after a few seconds)
// and removes the folder; the program also dies with the test process.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/FreeUdpPort.h"

namespace velmara_test {

class GameServerProcess {
  public:
    // A fresh working directory; write ./Server/GameServerSettings.json into
    // it (or not) before Start.
    GameServerProcess();
    ~GameServerProcess();
    GameServerProcess(const GameServerProcess&) = delete;
    GameServerProcess& operator=(const GameServerProcess&) = delete;

    const std::filesystem::path& workDir() const { return workDir_; }
    void WriteSettings(const std::string& json) const;
    // Starts the program with --server, --web-api `webApi` and a data folder
    // inside the working directory. False when it could not be started.
    bool Start(const std::string& webApi);

    // The log so far.
    std::string Log() const;
    // Waits until the log contains `text` (true) or the deadline passes.
    bool WaitForLog(const std::string& text,
                    std::chrono::seconds deadline = std::chrono::seconds(30)) const;
    // Waits for the program to end by itself; its exit code, or none (a
    // signal ended it, or the deadline passed).
    std::optional<int> WaitExit(std::chrono::seconds deadline = std::chrono::seconds(20));
    // SIGTERM, then the exit code as WaitExit gives it.
    std::optional<int> Stop(std::chrono::seconds deadline = std::chrono::seconds(20));
    // Sends `signal` to the program (false when it is not running).
    bool Signal(int signal) const;

  private:
    std::filesystem::path workDir_;
    pid_t pid_ = -1;
};

}  // namespace velmara_test
