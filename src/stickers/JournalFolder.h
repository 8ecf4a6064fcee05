// SPDX-License-Identifier: MIT
#pragma once
// Folds the store's journals into its file on a thread of its own, so that a
// change costs one journal line on the main thread whatever the store's size.
// The thread keeps its own copy of the records, applies every change handed
// to it in order, and on a fold request writes the whole store durably and
// removes the journals the request names. Created and driven by the store on
// the main thread; failures are logged from the thread.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

#include "src/stickers/BlogTable.h"

namespace Velmara3D::Multiplayer::Stickers {

class JournalFolder {
  public:
    JournalFolder(std::filesystem::path folder, BlogData records, bool pretty);
    ~JournalFolder();  // Stop()
    JournalFolder(const JournalFolder&) = delete;
    JournalFolder& operator=(const JournalFolder&) = delete;

    // Changes that are on disk in a journal, in order.
    void Hand(std::vector<StoreChange> changes);
    // Writes the file with every change handed so far, then removes the
    // journals numbered up to `lastJournal`.
    void Fold(uint64_t lastJournal);
    // Does what was asked, then ends the thread. Idempotent.
    void Stop();
    // Folds finished so far (for tests and benchmarks).
    uint64_t foldsDone() const;

  private:
    struct FoldRequest {
        uint64_t lastJournal;
    };
    using Work = std::variant<std::vector<StoreChange>, FoldRequest>;
    void Run();
    void DoFold(uint64_t lastJournal);

    std::filesystem::path folder_;
    bool pretty_;
    BlogTable records_{false};
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Work> queue_;
    bool stopping_ = false;
    uint64_t foldsDone_ = 0;
    std::thread thread_;
};

}  // namespace Velmara3D::Multiplayer::Stickers
