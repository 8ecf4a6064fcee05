// SPDX-License-Identifier: MIT
#include "engine/core/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

// Reads whole files as raw bytes and writes them through file descriptors, with WriteAll shared by
// the atomic and the appending writer. An empty file reads as an empty string, while a file that
// cannot be opened gives no value.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

namespace {
// Random temporary names tried before a write gives up.
constexpr int kTemporaryNameAttempts = 16;

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take only part of the data: if 4 of 10 bytes went out, the loop goes on with
        // the remaining 6.
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}
}  // namespace

bool WriteFileAtomic(const fs::path& path, std::string_view contents, FileAccess access) {
    std::error_code ec;
    // The error is not looked at here, since a missing folder makes the open below fail.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0644;
    std::random_device rd;
    fs::path tmp;
    int fd = -1;
    // A new file every time (O_EXCL): a temporary file left by a crash, or a
    // link planted under its name, is never reused with its own mode.
    for (int attempt = 0; attempt < kTemporaryNameAttempts && fd < 0; ++attempt) {
        tmp = path;
        // Added to the full path, so the temporary file shares the target's folder and the rename
        // stays within one file system.
        tmp += ".tmp" + std::to_string(rd() % 1000000);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        // Only a name already in use is worth another try.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Log::Error("[Files.WriteFileAtomic] cannot create " + tmp.string() + ": " + std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    // close stands on the left so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        Log::Error("[Files.WriteFileAtomic] cannot write " + path.string() + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
    }
    return ok;
}

bool AppendToFile(const fs::path& path, std::string_view contents) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, contents);
    ok = (::close(fd) == 0) && ok;
    return ok;
}

}  // namespace engine
