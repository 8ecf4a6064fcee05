// SPDX-License-Identifier: MIT
#pragma once
// The records of the sticker store in memory, with an index by id and the
// stickers' summaries, and the one way they change: a StoreChange, which
// states the new values of what it touches rather than the operation. The
// same change applied twice leaves the same records, so a journal whose
// changes were already folded into the file may be replayed over it.
// Not thread-safe; the store and its folding thread each own one.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "src/stickers/Blog.h"

namespace Velmara3D::Multiplayer::Stickers {

struct StoreChange {
    enum class Kind { Put, Likes, Delete };
    Kind kind = Kind::Put;
    Blog record;                                   // Put: the record as it is now
    std::vector<std::pair<int32_t, int32_t>> counts;  // Put: ancestors' new commentCount
    int32_t id = 0;                                // Likes, Delete
    std::vector<std::string> likes;                // Likes: the record's new list

    // One line of the journal, without its line end.
    std::string ToJsonLine() const;
    static std::optional<StoreChange> FromJsonLine(const std::string& line, std::string& error);
};

class BlogTable {
  public:
    explicit BlogTable(bool keepSummaries = true) : keepSummaries_(keepSummaries) {}

    const BlogData& data() const { return data_; }
    // Replaces the records and rebuilds the index and the summaries.
    void Reset(BlogData data);

    // The record with `id`, or null.
    const Blog* Find(int32_t id) const;
    // Position of the record with `id` in the list, or -1.
    int64_t IndexOf(int32_t id) const;

    void Apply(const StoreChange& change);
    // Sets the counter (never lowers it below the largest id + 1).
    void SetCounter(int32_t next);

    // Direct comments of `id` in list order, or the whole subtree in depth
    // first order (parent before its children, siblings in list order). The
    // walk keeps its own stack, so a deep thread does not deepen the call stack.
    std::vector<Blog> Comments(int32_t id, bool includeChildren) const;
    int32_t DirectCommentCount(int32_t id) const;

    // Makes ids unique (later repeats get fresh ids from the counter) and
    // cuts parent links that form a cycle (the cut record keeps attachmentId
    // -1: a comment whose parent is gone). Returns one text per repair.
    std::vector<std::string> Repair();

  private:
    void Rebuild();
    void PutSummary(const Blog& b);

    BlogData data_;
    std::unordered_map<int32_t, size_t> index_;      // id -> position in data_.blogs
    std::unordered_map<int32_t, size_t> summaryAt_;  // id -> position in stickersList
    bool keepSummaries_;
};

}  // namespace Velmara3D::Multiplayer::Stickers
