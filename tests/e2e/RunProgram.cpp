// SPDX-License-Identifier: MIT
#include "tests/e2e/RunProgram.h"

#include "tests/support/SpawnLogged.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

namespace velmara_test {

namespace {

// Starts a child process whose output goes to a log file, then follows it by polling until it ends
// or its deadline passes. The deadline is fixed as a point in time at the start, so time spent in
// WaitForOutput counts against the same limit that WaitForProgram enforces. WaitForProgram is the
// step that reaps the child, so it has to follow each successful start, even after Stop.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ScriptFailure(const ProgramResult& run) {
    const size_t at = run.output.find("[Error] [script] ");
    if (at == std::string::npos) return "no script step failed";
    // When the failing line is the last one and has no newline, find returns npos; the count is
    // then still huge and substr stops at the end of the output.
    return run.output.substr(at, run.output.find('\n', at) - at);
}

std::string ProgramResult::Describe() const {
    // Tested first because a killed run normally has no exit code and would otherwise read as
    // ended by a signal.
    if (timedOut) return "killed at its time limit";
    if (exitCode) return "exit code " + std::to_string(*exitCode);
    return "ended by a signal";
}

RunningProgram StartProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& env,
                            const std::filesystem::path& workDir, const std::string& logName,
                            std::chrono::seconds limit) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    RunningProgram running;
    running.log = workDir / logName;
    running.deadline = std::chrono::steady_clock::now() + limit;
    running.pid = SpawnLogged(argv, env, workDir, running.log);
    return running;
}

bool RunningProgram::WaitForOutput(const std::string& text, std::chrono::seconds wait) const {
    // The earlier limit wins: with 5 s left to the deadline and a wait of 30 s, polling stops
    // after 5 s.
    const auto until = std::min(deadline, std::chrono::steady_clock::now() + wait);
    while (pid >= 0 && std::chrono::steady_clock::now() < until) {
        if (ReadAll(log).find(text) != std::string::npos) return true;
        siginfo_t info{};  // ended? (left for WaitForProgram to reap)
        // WNOHANG returns 0 and leaves si_pid at 0 while the child still runs, so a matching pid
        // means it has ended.
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
            info.si_pid == pid)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last read finds text written between the last search and the end of the program.
    return ReadAll(log).find(text) != std::string::npos;
}

void RunningProgram::Stop() const {
    // With a pid of -1, kill would signal every process this user may signal.
    if (pid >= 0) kill(pid, SIGTERM);
}

ProgramResult WaitForProgram(const RunningProgram& running) {
    ProgramResult result;
    if (running.pid < 0) {
        result.output = "fork failed";
        return result;
    }
    int status = 0;
    bool ended = false;
    while (std::chrono::steady_clock::now() < running.deadline) {
        if (waitpid(running.pid, &status, WNOHANG) == running.pid) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
        kill(running.pid, SIGKILL);
        // This blocks until the killed child is reaped and fills in the status read below.
        waitpid(running.pid, &status, 0);
        result.timedOut = true;
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.output = ReadAll(running.log);
    return result;
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, const std::filesystem::path& workDir,
                         const std::string& logName, std::chrono::seconds limit) {
    return WaitForProgram(StartProgram(program, args, env, workDir, logName, limit));
}

}  // namespace velmara_test
