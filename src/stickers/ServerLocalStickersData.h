// SPDX-License-Identifier: MIT
#pragma once
// The sticker store of the peer that runs the room's server: every record in
// memory, persisted in the folder "./Server/Stickers/" (relative to the
// working directory) as "blogData.json" plus a journal beside it.
//
// Durability: a change is applied in memory and its notices raised at once;
// Commit (called by the service before it sends anything about a change, and
// at the end of every frame) appends the frame's changes to the journal as
// one write and flushes it to disk. Only then may a reply or notice about
// them leave, so a crash keeps every change that was answered. A thread of
// its own folds the journal into the file when it passes foldJournalBytes,
// and once more when the store is destroyed; the file is replaced atomically
// (temporary file, flush, rename, the previous one kept as ".bak"). A post at
// 100k stickers thus costs a journal line, not a rewrite of tens of MB.
//
// Loading (in Start) takes an exclusive lock on the folder: a second program
// on the same folder serves no stickers. A file that cannot be read is moved
// aside under a name that says so, with its journals, and never overwritten.
// Repeated ids and parent cycles are repaired with a log line.
// Main thread only.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/stickers/BlogTable.h"
#include "src/stickers/JournalFolder.h"
#include "src/stickers/StickerFiles.h"
#include "src/stickers/StickersDataProxy.h"

namespace Velmara3D::Multiplayer::Stickers {

// Journal bytes after which the journal is folded into the file.
inline constexpr uint64_t kFoldJournalBytes = uint64_t{4} * 1024 * 1024;

class ServerLocalStickersData : public StickersDataProxy {
  public:
    bool prettifyJson = false;
    std::filesystem::path folder = kStickersFolder;
    uint64_t foldJournalBytes = kFoldJournalBytes;
    // The clock of creation stamps (seconds since the epoch); empty: the system's.
    std::function<std::time_t()> now;
    // Called once when the folder's lock is held by another program.
    std::function<void(const std::string& why)> onLockFailed;

    ~ServerLocalStickersData() override;

    void Start() override;
    void LateUpdate() override { Commit(); }
    void OnDestroy() override;

    // Loads the store (Start does it once); false when it holds no data.
    bool Load();
    // Commits, folds every journal into the file and releases the folder.
    void Close();

    bool HasData() const override { return hasData_; }
    const BlogData& blogData() const { return table_.data(); }
    bool lockFailed() const { return lockFailed_; }
    size_t uncommitted() const { return pending_.size(); }
    uint64_t journalNumber() const { return journalNumber_; }
    // Folds finished by the background thread so far.
    uint64_t foldsDone() const { return folder_ ? folder_->foldsDone() : 0; }

    const std::vector<SimplifiedBlogData>* GetAllStickers() override;
    std::optional<Blog> GetStickerDataById(int32_t stickerId) override;
    bool PostSticker(const std::string& stickerTitle, const std::string& stickerContent,
                     engine::Vector3 worldPosition, engine::Vector3 worldRotation,
                     int32_t colorId, const std::string& senderUserId) override;
    bool DeleteSticker(int32_t stickerId) override;
    bool Like(int32_t stickerId, const std::string& userId) override;
    bool Dislike(int32_t stickerId, const std::string& userId) override;
    std::optional<std::vector<SimplifiedBlogData>> GetAllStickersByUploaderId(
        const std::string& uploaderId) override;
    std::optional<int32_t> GetLikeCountById(int32_t stickerId) override;
    std::optional<int32_t> GetCommentCountById(int32_t stickerId) override;
    std::optional<std::vector<Blog>> GetAllCommentsByBlogId(int32_t stickerId,
                                                            bool includeChildren) override;
    bool PostComment(const std::string& commentData, const std::string& senderId,
                     int32_t attachmentId) override;
    bool Commit() override;

  private:
    // Reads the file into `data`; false when it is not a store (moved aside).
    bool ReadFile(BlogData& data, bool& writeNow);
    // Applies every journal over the records; returns the journals read.
    std::vector<uint64_t> ReplayJournals(bool& changed);
    void MoveJournalsAside();
    void Change(StoreChange change);
    void Raise(const BlogUpdateInfo& info) { OnStickersUpdate(info); }
    // Tells listeners the sticker's summary changed (its likes or comment count).
    void RaiseStickerUpdated(int32_t stickerId) {
        BlogUpdateInfo update;
        update.updateType = BlogUpdateInfo::BlogUpdateType::UpdateSticker;
        update.blogData = SimplifiedBlogData(*table_.Find(stickerId));
        Raise(update);
    }
    int64_t CreationStamp() const;

    FolderLock lock_;  // released last
    BlogTable table_;
    std::vector<StoreChange> pending_;  // applied, not yet in the journal
    JournalFile journal_;
    uint64_t journalNumber_ = 0;
    std::unique_ptr<JournalFolder> folder_;
    bool hasData_ = false;
    bool loaded_ = false;
    bool lockFailed_ = false;
    bool writeFailing_ = false;
};

}  // namespace Velmara3D::Multiplayer::Stickers
