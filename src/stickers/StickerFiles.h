// SPDX-License-Identifier: MIT
#pragma once
// The sticker store's files in its folder:
//   blogData.json          the store in its file form, replaced atomically
//   blogData.json.bak      the file as it was before the last replacement
//   blogData.journal.N     changes since the file was last written, one JSON
//                          line each, appended and flushed to disk before a
//                          change is answered; N counts up, and every journal
//                          up to the one a replacement folded in is removed
//   blogData.json.unreadable-STAMP   a file (or journal) that could not be
//                          read, moved aside and never written again
// POSIX only. Each function is safe to call from any one thread at a time.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Velmara3D::Multiplayer::Stickers {

inline constexpr const char* kStickersFolder = "./Server/Stickers/";
inline constexpr const char* kStickersFileName = "blogData.json";
inline constexpr const char* kJournalPrefix = "blogData.journal.";

// An exclusive lock on a folder (flock on the folder itself), held while the
// object lives. Another process, or another lock in this process, cannot take it.
class FolderLock {
  public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    // False with `error` set when the folder cannot be opened or is locked.
    bool Take(const std::filesystem::path& folder, std::string& error);
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// Writes `contents` to `path` durably: a temporary file beside it, flushed to
// disk, the old file kept as `path`.bak (hard link), then renamed over it and
// the folder flushed. A crash leaves either the old or the new file whole.
bool ReplaceFileDurably(const std::filesystem::path& path, std::string_view contents,
                        std::string& error);

// Moves `path` aside as `path`.unreadable-YYYYmmdd-HHMMSS (a number is
// appended when that name is taken); returns the new path, or empty.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error);

// The journal numbers present in `folder`, ascending.
std::vector<uint64_t> ListJournals(const std::filesystem::path& folder);
std::filesystem::path JournalPath(const std::filesystem::path& folder, uint64_t number);

// An append-only journal file; each Append is one write and one flush to disk.
class JournalFile {
  public:
    JournalFile() = default;
    ~JournalFile();
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;
    bool Open(const std::filesystem::path& path, std::string& error);
    void Close();
    bool isOpen() const { return fd_ >= 0; }
    // Appends `bytes` and waits until they are on disk. On failure the file is
    // cut back to its length before the call, so a retry does not repeat lines.
    bool Append(std::string_view bytes, std::string& error);
    uint64_t size() const { return size_; }

  private:
    int fd_ = -1;
    uint64_t size_ = 0;
    bool tornTail_ = false;
};

// Flushes a folder's entries (after a create, rename or unlink in it).
bool SyncFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace Velmara3D::Multiplayer::Stickers
