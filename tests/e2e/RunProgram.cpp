// SPDX-License-Identifier: MIT
#include "tests/e2e/RunProgram.h"

#include "tests/support/SpawnLogged.h"

#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace velmara_test {

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string ProgramResult::Describe() const {
    if (timedOut) return "killed at its time limit";
    if (exitCode) return "exit code " + std::to_string(*exitCode);
    return "ended by a signal";
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, const std::filesystem::path& workDir,
                         const std::string& logName, std::chrono::seconds limit) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    ProgramResult result;
    const pid_t pid = SpawnLogged(argv, env, workDir, workDir / logName);
    if (pid < 0) {
        result.output = "fork failed";
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    bool ended = false;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        result.timedOut = true;
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.output = ReadAll(workDir / logName);
    return result;
}

}  // namespace velmara_test
