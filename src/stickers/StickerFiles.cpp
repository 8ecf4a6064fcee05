// SPDX-License-Identifier: MIT
#include "src/stickers/StickerFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace Velmara3D::Multiplayer::Stickers {

namespace fs = std::filesystem;

namespace {

// Reads, writes and locks the sticker store's files with plain POSIX calls. The main file is
// replaced through a flushed temporary file and a rename, while later changes go to numbered
// journals that are flushed on every append. ListJournals finds the numbers in a folder and
// JournalPath turns a number back into a path for JournalFile. Failures come back as false or an
// empty path, with a text built from errno, so that text has to be made before another system call
// can change errno.
std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

// One write may take fewer bytes than it was given, so the loop drops what was taken and goes on:
// 10 bytes with 4 taken leaves 6 for the next pass. Empty input succeeds without a write.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            // A signal came before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool FolderLock::Take(const fs::path& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Errno("cannot open " + folder.string());
        return false;
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting for it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? folder.string() + " is in use by another program"
                                     : Errno("cannot lock " + folder.string());
        ::close(fd);
        return false;
    }
    // The lock belongs to this open descriptor, so it must stay open until the destructor closes
    // it. It is stored only on success, which keeps held() truthful.
    fd_ = fd;
    return true;
}

bool SyncFolder(const fs::path& folder, std::string& error) {
    // The parent path of a bare file name is empty, which here means the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Errno("cannot open " + folder.string());
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) error = Errno("cannot flush " + folder.string());
    ::close(fd);
    return ok;
}

bool ReplaceFileDurably(const fs::path& path, std::string_view contents, std::string& error) {
    const fs::path tmp = path.string() + ".tmp";
    const fs::path bak = path.string() + ".bak";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Errno("cannot create " + tmp.string());
        return false;
    }
    // The contents must be on disk before the rename below; otherwise a crash could leave the
    // final name on an incomplete file.
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        error = Errno("cannot write " + tmp.string());
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    ::close(fd);
    struct stat st {};
    // On the first write there is no old file and so no backup. Otherwise the previous backup is
    // unlinked first, because link refuses a name that exists. The hard link then keeps the old
    // contents reachable once the rename takes their name away.
    if (::stat(path.c_str(), &st) == 0) {
        ::unlink(bak.c_str());
        if (::link(path.c_str(), bak.c_str()) != 0) {
            error = Errno("cannot keep " + bak.string());
            ::unlink(tmp.c_str());
            return false;
        }
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = Errno("cannot rename " + tmp.string());
        ::unlink(tmp.c_str());
        return false;
    }
    // The new file already has its final name here, so a false from this flush does not mean that
    // the old contents are back.
    return SyncFolder(path.parent_path(), error);
}

fs::path MoveAside(const fs::path& path, std::string& error) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path target = path.string() + ".unreadable-" + stamp;
    std::error_code ec;
    // Two moves within one second share a stamp, so the second gets "-1", the next "-2", and so
    // on.
    for (int n = 1; fs::exists(target, ec); ++n)
        target = path.string() + ".unreadable-" + stamp + "-" + std::to_string(n);
    // link then unlink: never replaces a file that is already there
    if (::link(path.c_str(), target.c_str()) != 0 || ::unlink(path.c_str()) != 0) {
        error = Errno("cannot move " + path.string() + " aside");
        return {};
    }
    // A failed flush only fills the error text; the move has happened, so the returned path is
    // what tells success.
    SyncFolder(path.parent_path(), error);
    return target;
}

std::vector<uint64_t> ListJournals(const fs::path& folder) {
    std::vector<uint64_t> out;
    std::error_code ec;
    const std::string prefix = kJournalPrefix;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // Eighteen digits always fit in 64 bits, so stoull cannot overflow. "blogData.journal.12"
        // gives 12, while "blogData.journal.12a" is passed over.
        if (digits.empty() || digits.size() > 18 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        out.push_back(std::stoull(digits));
    }
    // A folder is listed in no fixed order. Sorting the numbers puts 9 before 10, which sorting
    // the names would not.
    std::sort(out.begin(), out.end());
    return out;
}

fs::path JournalPath(const fs::path& folder, uint64_t number) {
    return folder / (std::string(kJournalPrefix) + std::to_string(number));
}

JournalFile::~JournalFile() { Close(); }

bool JournalFile::Open(const fs::path& path, std::string& error) {
    Close();
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = Errno("cannot open " + path.string());
        return false;
    }
    struct stat st {};
    // An existing journal keeps its lines, so counting starts at its present length; Append cuts
    // back to this value after a failure.
    size_ = ::fstat(fd_, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    return SyncFolder(path.parent_path(), error);
}

void JournalFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

bool JournalFile::Append(std::string_view bytes, std::string& error) {
    if (fd_ < 0) {
        error = "the journal is not open";
        return false;
    }
    // After a failure whose cut failed too, a torn line may end the file:
    // a line end first keeps it apart from the lines that follow (replay
    // skips empty and unreadable lines, and repeated lines change nothing).
    std::string framed;
    if (tornTail_) {
        framed.reserve(bytes.size() + 1);
        framed.push_back('\n');
        framed.append(bytes);
        bytes = framed;
    }
    if (!WriteAll(fd_, bytes) || ::fdatasync(fd_) != 0) {
        error = Errno("cannot write the journal");
        // With size_ at 100, a write that fails after 15 bytes leaves 115, and the cut brings the
        // file back to 100.
        if (::ftruncate(fd_, static_cast<off_t>(size_)) != 0) tornTail_ = true;
        return false;
    }
    // When a line end was put in front, bytes already includes it, so the count still matches what
    // was written.
    size_ += bytes.size();
    tornTail_ = false;
    return true;
}

}  // namespace Velmara3D::Multiplayer::Stickers
