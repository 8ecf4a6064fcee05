// SPDX-License-Identifier: MIT
#include "src/stickers/ServerLocalStickersData.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "src/stickers/BlogJson.h"
#include "src/stickers/StickerLimits.h"

namespace Velmara3D::Multiplayer::Stickers {

namespace fs = std::filesystem;
using engine::Log;
using Type = BlogUpdateInfo::BlogUpdateType;

namespace {

// Checks each request, turns it into a StoreChange holding the resulting values, applies that to
// the table and queues it in pending_, then raises the notices. Commit writes the queue to the
// journal and passes it to the folding thread, which keeps its own records. Load must succeed
// before anything else works: it takes the folder lock, reads the file, replays the journals,
// repairs the records and starts that thread. Until then, and again after Close, hasData_ is false
// and requests are refused or answered with no value.
constexpr const char* kStart = "[ServerLocalStickersData.Start] ";
constexpr const char* kRead = "[ServerLocalStickersData.ReadBlogDataFromFile] ";
constexpr const char* kWriteFailed =
    "[ServerLocalStickersData.WriteBlogDataToFile] Failed to save stickers data to local storage : ";

// NaN and infinity have no JSON number form, so a position or rotation holding one must be refused
// before it reaches a record.
bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Covers a store destroyed without OnDestroy; after OnDestroy the second Close returns at once.
ServerLocalStickersData::~ServerLocalStickersData() { Close(); }

void ServerLocalStickersData::Start() { Load(); }

void ServerLocalStickersData::OnDestroy() {
    Close();
    StickersDataProxy::OnDestroy();
}

int64_t ServerLocalStickersData::CreationStamp() const {
    return LocalClockStamp(now ? now() : std::time(nullptr));
}

bool ServerLocalStickersData::Load() {
    if (loaded_) return hasData_;
    // Set before the work starts, so a failed load is not tried again: later calls just return
    // hasData_.
    loaded_ = true;
    Log::Info(std::string(kStart) + "Initializing stickers data...");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        Log::Warning(std::string(kStart) + "Cannot make the folder " + folder.string() +
                     "; no stickers are served.");
        return false;
    }
    std::string error;
    // Comes before any reading because the steps below may move, replace or remove files in the
    // folder.
    if (!lock_.Take(folder, error)) {
        lockFailed_ = true;
        Log::Warning(std::string(kStart) + "No stickers are served: " + error + ".");
        if (onLockFailed) onLockFailed(error);
        return false;
    }
    BlogData data;
    bool writeNow = false;
    const bool readable = ReadFile(data, writeNow);
    // Must run before ReplayJournals, which would otherwise apply these journals to an empty
    // table, without the records they build on.
    if (!readable) MoveJournalsAside();
    table_.Reset(std::move(data));
    bool changed = false;
    const std::vector<uint64_t> replayed = ReplayJournals(changed);
    // Runs after the replay because journal entries can add or alter records too. Each repair
    // marks the data as changed, so the repaired records are written below.
    for (const std::string& repair : table_.Repair()) {
        Log::Warning(std::string(kRead) + "Repaired the stickers data: " + repair + ".");
        changed = true;
    }
    if (readable && !writeNow)
        Log::Info(std::string(kRead) + "Successfully read blog data from json file.");
    if (writeNow || changed || !replayed.empty()) {
        // Folded at once: the journals numbered so far are then no longer needed.
        if (ReplaceFileDurably(folder / kStickersFileName,
                               BlogDataToJson(table_.data(), prettifyJson), error)) {
            // Removed only once the new file is in place. A crash partway leaves journals whose
            // changes the file already holds, and replaying those is harmless.
            for (uint64_t n : replayed) fs::remove(JournalPath(folder, n), ec);
            SyncFolder(folder, error);
        } else {
            Log::Warning(kWriteFailed + error);
        }
    }
    const auto left = ListJournals(folder);
    // The new number lies above every journal still present, so no old one is appended to. If 5
    // and 6 were folded and removed, numbering restarts at 1; if the write failed and they remain,
    // the next is 7.
    journalNumber_ = left.empty() ? 1 : left.back() + 1;
    if (!journal_.Open(JournalPath(folder, journalNumber_), error)) Log::Warning(kWriteFailed + error);
    // Only the records and the counter are copied, since the folding thread's table keeps no
    // summaries.
    BlogData copy;
    copy.blogs = table_.data().blogs;
    copy.currentUniqueId = table_.data().currentUniqueId;
    folder_ = std::make_unique<JournalFolder>(folder, std::move(copy), prettifyJson);
    hasData_ = true;
    return true;
}

// There are three outcomes. Records were loaded: true, with writeNow untouched. The file is absent
// or holds no records: true with empty data, and writeNow asks for a new file. The file cannot be
// read or parsed: false with empty data, and writeNow is set only if the file was moved aside.
bool ServerLocalStickersData::ReadFile(BlogData& data, bool& writeNow) {
    const fs::path file = folder / kStickersFileName;
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        Log::Warning(std::string(kRead) + "Failed to read blog data from json file : " +
                     file.string() + " does not exist.");
        data = BlogData{};
        writeNow = true;
        return true;
    }
    std::optional<std::string> text = engine::ReadFile(file);
    // A failed read becomes a parse result without data, so both kinds of failure share the path
    // below.
    BlogDataParse parse = text ? ParseBlogData(*text) : BlogDataParse{std::nullopt, "cannot read the file", false};
    if (!parse.data) {
        std::string moveError;
        const fs::path aside = MoveAside(file, moveError);
        Log::Warning(std::string(kRead) + "Failed to read blog data from json file : " +
                     parse.error + "; " +
                     (aside.empty() ? "it could not be moved aside (" + moveError + ")"
                                    : "it was kept as " + aside.string()) +
                     ".");
        data = BlogData{};
        writeNow = !aside.empty();  // never write over a file that is still there
        return false;
    }
    if (parse.data->blogs.empty()) {
        Log::Warning(std::string(kRead) +
                     "Failed to read blog data from json file : the file holds no records.");
        data = BlogData{};
        writeNow = true;
        return true;
    }
    data = std::move(*parse.data);
    return true;
}

// A journal that cannot be read is left out of the result, and so Load does not remove it.
std::vector<uint64_t> ServerLocalStickersData::ReplayJournals(bool& changed) {
    std::vector<uint64_t> read;
    for (uint64_t n : ListJournals(folder)) {
        const fs::path path = JournalPath(folder, n);
        std::optional<std::string> text = engine::ReadFile(path);
        if (!text) {
            Log::Warning(std::string(kRead) + "Cannot read " + path.string() + "; it is kept.");
            continue;
        }
        read.push_back(n);
        size_t pos = 0, line = 0;
        while (pos < text->size()) {
            size_t end = text->find('\n', pos);
            const bool torn = end == std::string::npos;
            // A last line without a line end runs to the end of the text. For "a\n\nb", the
            // entries are "a" at 0, an empty one at 2 and "b" at 3; pos then becomes 5, past the
            // size of 4, and the loop ends.
            if (torn) end = text->size();
            const std::string entry = text->substr(pos, end - pos);
            pos = end + 1;
            // Counted before empty lines are skipped, so the number in a warning matches the line
            // in the journal.
            ++line;
            if (entry.empty()) continue;
            std::string error;
            auto change = StoreChange::FromJsonLine(entry, error);
            if (!change) {
                // A torn last line was never flushed whole, so it was never answered.
                if (!torn)
                    Log::Warning(std::string(kRead) + "Skipped line " + std::to_string(line) +
                                 " of " + path.string() + ": " + error + ".");
                continue;
            }
            table_.Apply(*change);
            changed = true;
        }
    }
    return read;
}

void ServerLocalStickersData::MoveJournalsAside() {
    for (uint64_t n : ListJournals(folder)) {
        std::string error;
        const fs::path aside = MoveAside(JournalPath(folder, n), error);
        if (!aside.empty())
            Log::Warning(std::string(kRead) + "The journal of the unreadable file was kept as " +
                         aside.string() + ".");
    }
}

// The order matters. Commit hands over the last changes before the fold is queued, the journal is
// closed before the thread removes it, and Stop waits until the fold is done. A null folder_ means
// the store never loaded or is already closed.
void ServerLocalStickersData::Close() {
    if (!folder_) return;
    Commit();
    journal_.Close();
    folder_->Fold(journalNumber_);
    folder_->Stop();
    folder_.reset();
    hasData_ = false;
}

bool ServerLocalStickersData::Commit() {
    if (pending_.empty()) return true;
    std::string error;
    // Tries again when an earlier attempt to open the journal failed, in Load or after a fold.
    if (!journal_.isOpen()) journal_.Open(JournalPath(folder, journalNumber_), error);
    std::string bytes;
    for (const StoreChange& c : pending_) {
        bytes += c.ToJsonLine();
        bytes += '\n';
    }
    // On failure pending_ stays as it is, so the next call writes these changes again along with
    // any newer ones. As this runs every frame, writeFailing_ limits a lasting failure to one
    // warning and one message on recovery.
    if (!journal_.Append(bytes, error)) {
        if (!writeFailing_)
            Log::Warning(kWriteFailed + error + "; the changes are kept and the write retried.");
        writeFailing_ = true;
        return false;
    }
    if (writeFailing_)
        Log::Info("[ServerLocalStickersData.WriteBlogDataToFile] Saved stickers data to local "
                  "storage again.");
    writeFailing_ = false;
    // Handed over only after the append succeeded, and before any Fold below, so the file holds
    // this batch before its journal is removed.
    folder_->Hand(std::move(pending_));
    pending_.clear();
    // When journal 3 reaches the limit it is closed, a fold up to 3 is queued and writing moves to
    // 4. Later commits go to 4, which that fold does not remove.
    if (journal_.size() >= foldJournalBytes) {
        journal_.Close();
        folder_->Fold(journalNumber_);
        ++journalNumber_;
        if (!journal_.Open(JournalPath(folder, journalNumber_), error)) Log::Warning(kWriteFailed + error);
    }
    return true;
}

// Applies first, because the move empties the change. Pointers obtained from Find should not be
// used after this call, as the records may have moved.
void ServerLocalStickersData::Change(StoreChange change) {
    table_.Apply(change);
    pending_.push_back(std::move(change));
}

// Returns a pointer into the table, not a copy, so it should not be kept across a change. Null
// means no data is loaded, which differs from an empty list.
const std::vector<SimplifiedBlogData>* ServerLocalStickersData::GetAllStickers() {
    return hasData_ ? &table_.data().stickersList : nullptr;
}

// Returns a copy, which stays valid when the table changes later.
std::optional<Blog> ServerLocalStickersData::GetStickerDataById(int32_t stickerId) {
    if (!hasData_) return std::nullopt;
    const Blog* b = table_.Find(stickerId);
    return b ? std::optional<Blog>(*b) : std::nullopt;
}

bool ServerLocalStickersData::PostSticker(const std::string& stickerTitle,
                                          const std::string& stickerContent,
                                          engine::Vector3 worldPosition,
                                          engine::Vector3 worldRotation, int32_t colorId,
                                          const std::string& senderUserId) {
    if (!hasData_ || senderUserId.empty() || !Finite(worldPosition) || !Finite(worldRotation) ||
        !AcceptableText(stickerTitle, kMaxStickerTitleLength) ||
        !AcceptableText(stickerContent, kMaxStickerContentLength))
        return false;
    StoreChange c;
    Blog& b = c.record;
    b.id = table_.data().currentUniqueId;
    b.uploaderId = senderUserId;
    b.uploadTimeStamp = CreationStamp();
    b.title = stickerTitle;
    b.content = stickerContent;
    b.positionInWorld = worldPosition;
    b.rotationInWorld = worldRotation;
    b.colorId = colorId;
    BlogUpdateInfo info;
    info.updateType = Type::AddSticker;
    // The summary is built before Change, which moves the record away.
    info.blogData = SimplifiedBlogData(b);
    Change(std::move(c));
    Raise(info);
    return true;
}

bool ServerLocalStickersData::PostComment(const std::string& commentData,
                                          const std::string& senderId, int32_t attachmentId) {
    if (!hasData_ || senderId.empty() || !AcceptableText(commentData, kMaxCommentLength))
        return false;
    const Blog* parent = table_.Find(attachmentId);
    if (!parent) return false;
    StoreChange c;
    Blog& b = c.record;
    b.id = table_.data().currentUniqueId;
    b.uploaderId = senderId;
    b.uploadTimeStamp = CreationStamp();
    b.content = commentData;
    b.attachmentId = attachmentId;
    // Every record above gains one comment; the walk is bounded by the
    // number of records, whatever the links.
    const Blog* current = parent;
    // Stores new totals, not increments, so a replay cannot count a comment twice. For a comment
    // on 7, itself a comment on sticker 3, the entries are 7 and 3, each with its old count plus
    // one; the attachmentId 0 of 3 ends the walk. A missing parent ends it too.
    for (size_t steps = 0; current && steps < table_.data().blogs.size(); ++steps) {
        c.counts.emplace_back(current->id, current->commentCount + 1);
        if (current->attachmentId == 0) break;
        current = table_.Find(current->attachmentId);
    }
    BlogUpdateInfo added;
    added.updateType = Type::AddComment;
    added.commentData = b;
    Change(std::move(c));
    Raise(added);
    // Comes after Change so that the summary carries the new count. Only the direct parent gets
    // this notice, although the counts of all records above it changed.
    RaiseStickerUpdated(attachmentId);
    return true;
}

bool ServerLocalStickersData::Like(int32_t stickerId, const std::string& userId) {
    if (!hasData_ || userId.empty()) return false;
    const Blog* b = table_.Find(stickerId);
    if (!b) return false;
    // A repeated like succeeds without a change or a notice, so a user appears in the list once
    // and a resent request does no harm.
    if (std::find(b->likesId.begin(), b->likesId.end(), userId) != b->likesId.end()) return true;
    StoreChange c;
    c.kind = StoreChange::Kind::Likes;
    c.id = stickerId;
    c.likes = b->likesId;
    c.likes.push_back(userId);
    BlogUpdateInfo info;
    info.updateType = Type::Like;
    info.likeTargetId = stickerId;
    info.likeFromUserId = userId;
    info.newLikeCount = static_cast<int32_t>(c.likes.size());
    Change(std::move(c));
    Raise(info);
    RaiseStickerUpdated(stickerId);
    return true;
}

bool ServerLocalStickersData::Dislike(int32_t stickerId, const std::string& userId) {
    if (!hasData_ || userId.empty()) return false;
    const Blog* b = table_.Find(stickerId);
    if (!b) return false;
    auto it = std::find(b->likesId.begin(), b->likesId.end(), userId);
    // Removing a like that is not there also succeeds, with nothing written or raised.
    if (it == b->likesId.end()) return true;
    StoreChange c;
    c.kind = StoreChange::Kind::Likes;
    c.id = stickerId;
    c.likes = b->likesId;
    // The iterator belongs to the record's own list, so its offset is applied to the copy. With
    // likes x, y, z and user y, the offset is 1, the copy becomes x, z and the new count is 2.
    c.likes.erase(c.likes.begin() + (it - b->likesId.begin()));
    BlogUpdateInfo info;
    info.updateType = Type::Dislike;
    info.likeTargetId = stickerId;
    info.likeFromUserId = userId;
    info.newLikeCount = static_cast<int32_t>(c.likes.size());
    Change(std::move(c));
    Raise(info);
    RaiseStickerUpdated(stickerId);
    return true;
}

// Raises no notice, unlike the other changes, but the deletion waits in pending_ for Commit just
// as they do.
bool ServerLocalStickersData::DeleteSticker(int32_t stickerId) {
    if (!hasData_ || !table_.Find(stickerId)) return false;
    StoreChange c;
    c.kind = StoreChange::Kind::Delete;
    c.id = stickerId;
    Change(std::move(c));
    return true;
}

// Scans all records, so the cost grows with the store, and comments by the user are included as
// well as stickers. A user without records gets an empty list, not an empty optional.
std::optional<std::vector<SimplifiedBlogData>> ServerLocalStickersData::GetAllStickersByUploaderId(
    const std::string& uploaderId) {
    if (!hasData_) return std::nullopt;
    std::vector<SimplifiedBlogData> out;
    for (const Blog& b : table_.data().blogs)
        if (b.uploaderId == uploaderId) out.emplace_back(b);
    return out;
}

std::optional<int32_t> ServerLocalStickersData::GetLikeCountById(int32_t stickerId) {
    if (!hasData_) return std::nullopt;
    const Blog* b = table_.Find(stickerId);
    if (!b) return std::nullopt;
    return static_cast<int32_t>(b->likesId.size());
}

// Counts direct comments only, while a record's commentCount also includes replies further down.
// If 5 comments on 2 and 6 comments on 5, this gives 1 for record 2, whose commentCount is 2.
std::optional<int32_t> ServerLocalStickersData::GetCommentCountById(int32_t stickerId) {
    if (!hasData_) return std::nullopt;
    return table_.DirectCommentCount(stickerId);
}

std::optional<std::vector<Blog>> ServerLocalStickersData::GetAllCommentsByBlogId(
    int32_t stickerId, bool includeChildren) {
    if (!hasData_) return std::nullopt;
    return table_.Comments(stickerId, includeChildren);
}

}  // namespace Velmara3D::Multiplayer::Stickers
