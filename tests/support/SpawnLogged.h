// SPDX-License-Identifier: MIT
#pragma once
// Starts a child program for end-to-end tests: in a working folder of the
// caller's, with standard output and error both written to a log file and
// standard input from /dev/null, with this process's environment plus
// `extraEnv` ("NAME=value" entries, which win). The child dies with the test
// process. Returns its pid, or -1 when it could not be started.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace velmara_test {

pid_t SpawnLogged(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                  const std::filesystem::path& workDir, const std::filesystem::path& logFile);

}  // namespace velmara_test
