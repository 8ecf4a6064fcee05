// SPDX-License-Identifier: MIT
// Runs the real program as a child process.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {
std::string RunAndRead(const std::string& args, int* status) {
    std::string cmd = std::string(VELMARA_EXE) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 256> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    *status = pclose(p);
    return out;
}
}  // namespace

TEST(Program, PrintsVersionAndRunsFramesHeadless) {
    int status = 0;
    std::string out = RunAndRead("--version", &status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(out.rfind("Velmara3D ", 0), 0u) << out;
    fs::path dir = fs::temp_directory_path() / ("velmara-cli-" + std::to_string(getpid()));
    RunAndRead("--headless --frames 60 --data-dir " + dir.string(), &status);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    RunAndRead("--frames nope", &status);
    EXPECT_NE(WEXITSTATUS(status), 0);
    fs::remove_all(dir);
}

TEST(Program, StopsCleanlyOnSigterm) {
    fs::path dir = fs::temp_directory_path() / ("velmara-sig-" + std::to_string(getpid()));
    pid_t pid = fork();
    if (pid == 0) {
        execl(VELMARA_EXE, VELMARA_EXE, "--server", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    fs::remove_all(dir);
}
