// SPDX-License-Identifier: MIT
#include "tests/gameserver/GameServerProcess.h"

#include "tests/support/SpawnLogged.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace velmara_test {

namespace fs = std::filesystem;

namespace {
// Runs the server program as a child process inside a private temporary folder and lets a test
// drive it through signals, its exit status and its log file. Start records the child's pid, and a
// positive pid is what Signal, Stop and WaitExit take as running. WaitExit collects the ended
// child and clears the pid, so an exit code can be had once. Log reads the file afresh on each
// call, and WaitForLog polls it.
std::atomic<int> gCounter{0};
}

GameServerProcess::GameServerProcess() {
    // The pid separates test processes running at once, the counter separates instances within
    // one: process 4242 gets velmara-gsp-4242-0, then velmara-gsp-4242-1.
    workDir_ = fs::temp_directory_path() / ("velmara-gsp-" + std::to_string(getpid()) + "-" +
                                            std::to_string(gCounter.fetch_add(1)));
    fs::remove_all(workDir_);
    fs::create_directories(workDir_);
}

GameServerProcess::~GameServerProcess() {
    if (pid_ > 0) {
        if (!Stop(std::chrono::seconds(5))) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // The error_code form reports failure without throwing, which matters in a destructor.
    std::error_code ec;
    fs::remove_all(workDir_, ec);
}

void GameServerProcess::WriteSettings(const std::string& json) const {
    fs::create_directories(workDir_ / "Server");
    std::ofstream(workDir_ / "Server" / "GameServerSettings.json", std::ios::binary) << json;
}

bool GameServerProcess::Start(const std::string& webApi) {
    std::vector<std::string> args = {VELMARA3D_PATH, "--server",   "--web-api",
                                     webApi,         "--data-dir", (workDir_ / "data").string()};
    const pid_t pid = SpawnLogged(args, {}, workDir_, workDir_ / "server.log");
    pid_ = pid;
    return pid > 0;
}

std::string GameServerProcess::Log() const {
    // A log that does not exist yet reads as empty text, so polling may begin right after Start.
    std::ifstream in(workDir_ / "server.log", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool GameServerProcess::WaitForLog(const std::string& text, std::chrono::seconds deadline) const {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
        if (Log().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::optional<int> GameServerProcess::WaitExit(std::chrono::seconds deadline) {
    if (pid_ <= 0) return std::nullopt;
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        // WNOHANG returns 0 while the child still runs, which keeps the deadline in force.
        pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            // Once collected, the pid may be reused by the system, so it must not be signalled
            // again.
            pid_ = -1;
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

bool GameServerProcess::Signal(int signal) const { return pid_ > 0 && kill(pid_, signal) == 0; }

std::optional<int> GameServerProcess::Stop(std::chrono::seconds deadline) {
    if (pid_ <= 0) return std::nullopt;
    kill(pid_, SIGTERM);
    return WaitExit(deadline);
}

}  // namespace velmara_test
