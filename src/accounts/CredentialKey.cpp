// SPDX-License-Identifier: MIT
#include "src/accounts/CredentialKey.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Velmara3D::AccountManagement {
namespace {

namespace fs = std::filesystem;

// Provides the key text from its file, creating the file when there is no usable one. LoadOrCreate
// returns a well-formed key at once; otherwise it draws a new one, has it written completely under
// a temporary name and only then gives it the real name, so a reader does not meet a half-written
// key. Unreadable and malformed files are handled alike. A failure that leaves no key is logged
// and gives an empty string, which callers must check for.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Longest key file read; anything longer is not a key.
constexpr size_t kMaxFileBytes = 256;

// Reads errno, so call it before any other call that could change the value.
void LogFailure(const std::string& what, const fs::path& file) {
    engine::Log::Error("[CredentialKey] " + what + " " + file.string() + ": " +
                       std::strerror(errno));
}

// The file's contents when it is a regular file that can be read; none else.
std::optional<std::string> ReadKeyFile(const fs::path& file) {
    // O_NOFOLLOW makes the open fail on a symbolic link, which then counts as an unreadable key
    // and is replaced.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::string text;
    // Checks the opened descriptor, not the path, so the file examined is the one read. Anything
    // but a regular file leaves the text empty, which IsWellFormed rejects.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // A key readable by others is made private again.
        if ((info.st_mode & 077) != 0) ::fchmod(fd, S_IRUSR | S_IWUSR);
        std::array<char, kMaxFileBytes + 1> buffer{};
        ssize_t n;
        // Stops soon after the limit is passed. With full reads, a 300-byte file yields 257 bytes,
        // the next read is dropped, and the length check later rejects the text.
        while ((n = ::read(fd, buffer.data(), buffer.size())) > 0 && text.size() <= kMaxFileBytes)
            text.append(buffer.data(), static_cast<size_t>(n));
        // Drops a partial text, whose beginning might otherwise pass for a key.
        if (n < 0) text.clear();
    }
    ::close(fd);
    return text;
}

std::optional<std::string> NewKey() {
    std::array<unsigned char, CredentialKey::kKeyLength> random{};
    if (RAND_bytes(random.data(), static_cast<int>(random.size())) != 1) return std::nullopt;
    std::string key;
    // Keeps the low six bits: byte 200 gives 8, the letter I. As 256 is a multiple of 64, each
    // character is equally likely; the alphabet must keep exactly 64 characters.
    for (unsigned char b : random) key += kAlphabet[b & 63];
    return key;
}

// Writes `key` to a new private temporary file beside `file`; its path, or
// none after logging.
std::optional<fs::path> WriteTemporary(const fs::path& file, const std::string& key) {
    fs::path tmp = file;
    // The process id keeps two processes from sharing a temporary file. It stays in the key's
    // folder because link and rename cannot cross file systems.
    tmp += ".tmp" + std::to_string(::getpid());
    ::unlink(tmp.c_str());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        LogFailure("cannot create", tmp);
        return std::nullopt;
    }
    // A short write counts as a failure. The flush puts the contents on disk before the real name
    // refers to them.
    bool ok =
        ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    // close stands first so that it also runs after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        LogFailure("cannot write", tmp);
        ::unlink(tmp.c_str());
        return std::nullopt;
    }
    return tmp;
}

}  // namespace

bool CredentialKey::IsWellFormed(const std::string& text) {
    // The length must match exactly: a newline added by an editor makes 33 characters, and the key
    // is replaced.
    if (text.size() != kKeyLength) return false;
    return text.find_first_not_of(kAlphabet) == std::string::npos;
}

std::string CredentialKey::LoadOrCreate() {
    return LoadOrCreate(engine::Application::persistentDataPath());
}

std::string CredentialKey::LoadOrCreate(const fs::path& folder) {
    const fs::path file = folder / kFileName;
    std::optional<std::string> existing = ReadKeyFile(file);
    if (existing && IsWellFormed(*existing)) return *existing;
    std::error_code ec;
    // The error is not checked here; a folder that could not be made shows up when the temporary
    // file is created.
    fs::create_directories(folder, ec);
    const std::optional<std::string> key = NewKey();
    if (!key) {
        engine::Log::Error("[CredentialKey] no random bytes for a new key");
        return {};
    }
    const std::optional<fs::path> tmp = WriteTemporary(file, *key);
    if (!tmp) return {};
    // Looks at the name itself, so a dangling symbolic link counts as present and is replaced by
    // rename.
    const bool missing = !fs::exists(fs::symlink_status(file, ec));
    if (missing && ::link(tmp->c_str(), file.c_str()) != 0) {
        // Saved because unlink and ReadKeyFile can change errno; it is put back for LogFailure.
        const int why = errno;
        ::unlink(tmp->c_str());
        // Another process made the first key meanwhile: use that one.
        if (why == EEXIST) {
            existing = ReadKeyFile(file);
            if (existing && IsWellFormed(*existing)) return *existing;
        }
        errno = why;
        LogFailure("cannot create", file);
        return {};
    }
    if (missing) {
        ::unlink(tmp->c_str());
    } else if (::rename(tmp->c_str(), file.c_str()) != 0) {
        LogFailure("cannot replace", file);
        ::unlink(tmp->c_str());
        return {};
    } else {
        engine::Log::Warning("[CredentialKey] replaced an unreadable key file " + file.string() +
                             "; remembered sign-in data is void");
    }
    return *key;
}

}  // namespace Velmara3D::AccountManagement
