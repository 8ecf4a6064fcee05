// SPDX-License-Identifier: MIT
#pragma once
// Runs a program to its end, bounded in time, for end-to-end tests: in a
// working folder of the caller's, with its standard output and error both
// written to a log file there. A run that outlives its limit is killed
// (SIGKILL); the program also dies with the test process. A program may also
// be started to run beside the test (a host that another run joins).

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmara_test {

struct ProgramResult {
    std::optional<int> exitCode;  // none: a signal ended it (the kill at the limit included)
    bool timedOut = false;        // killed at the limit
    std::string output;           // standard output and error, interleaved as written
    // "exit code 3", "killed at its time limit" or "ended by a signal", for messages.
    std::string Describe() const;
};

// The line of the first automation step that failed in the run's output, or
// "no script step failed", for test messages.
std::string ScriptFailure(const ProgramResult& run);

// The whole of a file (a program's log, a file it wrote), or "" when it
// cannot be read.
std::string ReadText(const std::filesystem::path& file);

// A program started by StartProgram that runs beside the test.
struct RunningProgram {
    pid_t pid = -1;  // -1: it could not be started
    std::filesystem::path log;
    std::chrono::steady_clock::time_point deadline;  // killed here at the latest

    // Waits until its log holds `text` (true), or it ended, or `wait` passed.
    bool WaitForOutput(const std::string& text, std::chrono::seconds wait) const;
    // Asks it to stop (SIGTERM), as a person's Ctrl+C or a shutdown would.
    void Stop() const;
};

// Starts `program` with `args` in `workDir` (which must exist), with this
// process's environment plus `env` ("NAME=value" entries, which win); the
// log goes to workDir/logName (replaced). It may run for `limit`.
RunningProgram StartProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& env,
                            const std::filesystem::path& workDir, const std::string& logName,
                            std::chrono::seconds limit);
// Waits for it to end, killing it at its deadline.
ProgramResult WaitForProgram(const RunningProgram& running);

// StartProgram, then WaitForProgram.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, const std::filesystem::path& workDir,
                         const std::string& logName, std::chrono::seconds limit);

}  // namespace velmara_test
