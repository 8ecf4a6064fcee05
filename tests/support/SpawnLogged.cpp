// SPDX-License-Identifier: MIT
#include "tests/support/SpawnLogged.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstring>

namespace velmara_test {
namespace {

// The environment of the child: ours, less the names `extra` sets, then `extra`.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> all;
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        // An entry without '=' counts as a name in full.
        const std::string name(*e, eq ? size_t(eq - *e) : std::strlen(*e));
        bool replaced = false;
        // Comparing with the '=' included keeps longer names apart: "PATH=/x" replaces PATH, while
        // "PATHS=/x" does not.
        for (const std::string& x : extra) replaced = replaced || x.rfind(name + "=", 0) == 0;
        if (!replaced) all.emplace_back(*e);
    }
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
}

}  // namespace

pid_t SpawnLogged(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                  const std::filesystem::path& workDir, const std::filesystem::path& logFile) {
    if (args.empty()) return -1;
    // execve wants writable char pointers. They point into `all`, which must not change after
    // this, and everything is built before the fork because the child may not allocate.
    std::vector<std::string> all = args;
    std::vector<char*> argv;
    for (auto& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = ChildEnvironment(extraEnv);
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string dir = workDir.string();
    const std::string log = logFile.string();
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no signal would ever come, so the child
        // checks for itself.
        if (getppid() != parent) _exit(127);
        if (chdir(dir.c_str()) != 0) _exit(126);
        int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) _exit(125);
        // Both streams share one file position, so their output does not overwrite each other.
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        int null = open("/dev/null", O_RDONLY);
        if (null >= 0) dup2(null, STDIN_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // Errors after the fork show only in the child's exit status: 126 folder, 125 log, 127 exec or
    // lost parent.
    return pid;
}

}  // namespace velmara_test
