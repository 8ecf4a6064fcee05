// SPDX-License-Identifier: MIT
#include "src/stickers/JournalFolder.h"

#include <system_error>

#include "engine/core/Log.h"
#include "src/stickers/BlogJson.h"
#include "src/stickers/StickerFiles.h"

namespace Velmara3D::Multiplayer::Stickers {

// Runs a worker thread that takes batches of changes and fold requests from one queue in the order
// they were added. Batches update a private copy of the records; a fold writes that copy out as
// the whole file and then removes the journals it covers. Because both kinds of work share the
// queue, a fold holds every batch handed over before it. The mutex guards the queue, the stop flag
// and the fold count, but not the records, which only the worker touches once it has started.
JournalFolder::JournalFolder(std::filesystem::path folder, BlogData records, bool pretty)
    : folder_(std::move(folder)), pretty_(pretty) {
    records_.Reset(std::move(records));
    thread_ = std::thread([this] { Run(); });
}

JournalFolder::~JournalFolder() { Stop(); }

void JournalFolder::Hand(std::vector<StoreChange> changes) {
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(std::move(changes));
    }
    wake_.notify_one();
}

void JournalFolder::Fold(uint64_t lastJournal) {
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(FoldRequest{lastJournal});
    }
    wake_.notify_one();
}

void JournalFolder::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

uint64_t JournalFolder::foldsDone() const {
    std::lock_guard lock(mutex_);
    return foldsDone_;
}

// The lock is held only while one item is taken out, so Hand and Fold do not wait for a disk
// write.
void JournalFolder::Run() {
    while (true) {
        Work work;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // The stop flag counts only once the queue is empty, so a fold requested just before
            // Stop is still carried out.
            if (queue_.empty()) return;  // stopping, and nothing left
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        if (auto* changes = std::get_if<std::vector<StoreChange>>(&work)) {
            for (const StoreChange& c : *changes) records_.Apply(c);
        } else {
            DoFold(std::get<FoldRequest>(work).lastJournal);
        }
    }
}

void JournalFolder::DoFold(uint64_t lastJournal) {
    std::string error;
    const std::string text = BlogDataToJson(records_.data(), pretty_);
    if (!ReplaceFileDurably(folder_ / kStickersFileName, text, error)) {
        // The journals stay and are folded by the next request or at load.
        engine::Log::Warning(
            "[ServerLocalStickersData.WriteBlogDataToFile] Failed to save stickers data to local "
            "storage : " + error);
        return;
    }
    for (uint64_t n : ListJournals(folder_)) {
        // Relies on ascending numbers: with lastJournal 4 and journals 3, 4 and 5, the first two
        // go and 5 stays, as its changes may not be in the file just written.
        if (n > lastJournal) break;
        std::error_code ec;
        std::filesystem::remove(JournalPath(folder_, n), ec);
    }
    SyncFolder(folder_, error);
    std::lock_guard lock(mutex_);
    ++foldsDone_;
}

}  // namespace Velmara3D::Multiplayer::Stickers
