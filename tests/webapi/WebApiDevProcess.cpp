// SPDX-License-Identifier: MIT
#include "tests/webapi/WebApiDevProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace velmara_test {

namespace {

// Runs the web API program as a child process and learns its port from the first line it prints.
// Start forks with a pipe on the child's standard output and ReadFirstLine waits for that line.
// The finished object then owns the pid and the pipe's read end until its destructor stops the
// child.
constexpr int kStartTimeoutMs = 15000;
constexpr int kStopTimeoutMs = 5000;

// Reads up to the first newline; empty on time-out or end of file.
std::string ReadFirstLine(int fd) {
    std::string line;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        // Waits at most 100 ms at a time, so the deadline is still checked while the child prints
        // nothing.
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char c = 0;
        if (read(fd, &c, 1) != 1) break;
        if (c == '\n') return line;
        line.push_back(c);
    }
    return {};
}

bool WaitForExit(pid_t pid, int timeoutMs, int* status) {
    for (int waited = 0; waited <= timeoutMs; waited += 10) {
        if (waitpid(pid, status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void Stop(pid_t pid) {
    int status = 0;
    kill(pid, SIGTERM);
    if (!WaitForExit(pid, kStopTimeoutMs, &status)) {
        kill(pid, SIGKILL);
        // SIGKILL cannot be ignored, so this blocking wait ends and reaps the child.
        waitpid(pid, &status, 0);
    }
}

}  // namespace

std::string WebApiDevProcess::DefaultDataDir() {
    return std::string(VELMARA_SOURCE_DIR) + "/tools/webapi-dev/data";
}

std::unique_ptr<WebApiDevProcess> WebApiDevProcess::Start(const std::string& dataDir,
                                                          bool testHooks, std::string* error) {
    std::vector<std::string> args = {
        VELMARA_WEBAPI_DEV_PATH, "--port", "0", "--bind", "127.0.0.1", "--data", dataDir};
    if (testHooks) args.push_back("--test-hooks");
    // These pointers refer into args, which must stay unchanged until execv. Building them before
    // the fork keeps allocation out of the child.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *error = "pipe failed";
        return nullptr;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent that died before prctl took effect would send no death signal; the changed
        // parent pid reveals that case.
        if (getppid() != parent) _exit(127);
        dup2(fds[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held this write end, a child that exits early would not produce end of file
    // in ReadFirstLine.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        *error = "fork failed";
        return nullptr;
    }
    const std::string line = ReadFirstLine(fds[0]);
    const std::string prefix = "listening on 127.0.0.1:";
    if (line.rfind(prefix, 0) != 0) {
        Stop(pid);
        close(fds[0]);
        *error = "webapi-dev did not start (first line \"" + line + "\")";
        return nullptr;
    }
    const int port = std::stoi(line.substr(prefix.size()));
    return std::unique_ptr<WebApiDevProcess>(new WebApiDevProcess(pid, fds[0], port));
}

WebApiDevProcess::~WebApiDevProcess() {
    Stop(pid_);
    close(stdoutFd_);
}

std::string WebApiDevProcess::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

}  // namespace velmara_test
