// SPDX-License-Identifier: MIT
#include "src/stickers/BlogTable.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "src/stickers/BlogJson.h"

namespace Velmara3D::Multiplayer::Stickers {

using json = nlohmann::ordered_json;

// Holds the records in one list, with an id index and sticker summaries beside it, and updates
// them through changes that can each be written as one line of JSON. A change carries results, not
// differences: the whole record, the full list of likers, the final counts. With unique ids,
// applying the same one twice therefore ends in the same state. index_ and summaryAt_ store
// positions in vectors, so code that moves or renumbers records must call Rebuild afterwards.
// Reset takes data as it is, and Repair mends ids and parent links.
std::string StoreChange::ToJsonLine() const {
    json j;
    // The first key names the kind, and FromJsonLine goes by it: {"likes":7,"list":["a"]} sets the
    // likers of record 7, {"delete":7} removes it.
    switch (kind) {
        case Kind::Put: {
            j["put"] = BlogToJson(record);
            json c = json::array();
            for (auto [id, n] : counts) c.push_back(json::array({id, n}));
            j["counts"] = std::move(c);
            break;
        }
        case Kind::Likes: {
            j["likes"] = id;
            json l = json::array();
            for (const auto& u : likes) l.push_back(u);
            j["list"] = std::move(l);
            break;
        }
        case Kind::Delete: j["delete"] = id; break;
    }
    // Without indentation the dump has no line breaks, and those inside texts are escaped, so a
    // change stays on one line.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<StoreChange> StoreChange::FromJsonLine(const std::string& line, std::string& error) {
    json j = json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    StoreChange c;
    // The typed reads and at() throw on a wrong type or a missing entry; the catch below turns
    // that into none with `error` set. BlogFromJson reports through `error` itself.
    try {
        if (j.contains("put")) {
            auto b = BlogFromJson(j["put"], error);
            if (!b) return std::nullopt;
            c.kind = Kind::Put;
            c.record = std::move(*b);
            // A put without "counts" is valid and changes no other record.
            for (const auto& p : j.value("counts", json::array()))
                c.counts.emplace_back(p.at(0).get<int32_t>(), p.at(1).get<int32_t>());
        } else if (j.contains("likes")) {
            c.kind = Kind::Likes;
            c.id = j["likes"].get<int32_t>();
            for (const auto& u : j.at("list")) c.likes.push_back(u.get<std::string>());
        } else if (j.contains("delete")) {
            c.kind = Kind::Delete;
            c.id = j["delete"].get<int32_t>();
        } else {
            error = "an unknown change";
            return std::nullopt;
        }
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    return c;
}

void BlogTable::Reset(BlogData data) {
    data_ = std::move(data);
    Rebuild();
}

// Derives the index and the summaries from the record list alone, in one pass. When summaries are
// not kept, stickersList stays empty.
void BlogTable::Rebuild() {
    index_.clear();
    summaryAt_.clear();
    data_.stickersList.clear();
    index_.reserve(data_.blogs.size());
    for (size_t i = 0; i < data_.blogs.size(); ++i) {
        const Blog& b = data_.blogs[i];
        index_.try_emplace(b.id, i);  // the first record with an id is the one found
        if (keepSummaries_ && b.attachmentId == 0) {
            summaryAt_.try_emplace(b.id, data_.stickersList.size());
            data_.stickersList.emplace_back(b);
        }
    }
}

// The pointer leads into the record vector, so use it before the next change: an append may
// reallocate and an erase shifts the records behind it.
const Blog* BlogTable::Find(int32_t id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &data_.blogs[it->second];
}

int64_t BlogTable::IndexOf(int32_t id) const {
    auto it = index_.find(id);
    return it == index_.end() ? -1 : static_cast<int64_t>(it->second);
}

// An existing summary is replaced in place, so the order of the list holds; a new one goes to the
// end, as a new record does.
void BlogTable::PutSummary(const Blog& b) {
    if (!keepSummaries_ || b.attachmentId != 0) return;
    auto it = summaryAt_.find(b.id);
    if (it != summaryAt_.end()) {
        data_.stickersList[it->second] = SimplifiedBlogData(b);
    } else {
        summaryAt_.emplace(b.id, data_.stickersList.size());
        data_.stickersList.emplace_back(b);
    }
}

// Only ever raises the counter, so that ids already handed out are not given again.
void BlogTable::SetCounter(int32_t next) {
    data_.currentUniqueId = std::max(data_.currentUniqueId, next);
}

void BlogTable::Apply(const StoreChange& c) {
    switch (c.kind) {
        case StoreChange::Kind::Put: {
            auto it = index_.find(c.record.id);
            // A known id is overwritten where it stands, which keeps its place in the order and
            // leaves the stored positions valid.
            if (it != index_.end()) {
                data_.blogs[it->second] = c.record;
            } else {
                index_.emplace(c.record.id, data_.blogs.size());
                data_.blogs.push_back(c.record);
            }
            PutSummary(c.record);
            // Keeps the counter above the applied id: with the counter at 5, putting id 7 moves it
            // to 8 and putting id 3 leaves it at 5.
            if (c.record.id >= data_.currentUniqueId) data_.currentUniqueId = c.record.id + 1;
            // These are new totals for other records, assigned and not added; ids that are not in
            // the table are skipped.
            for (auto [id, n] : c.counts) {
                auto a = index_.find(id);
                if (a == index_.end()) continue;
                data_.blogs[a->second].commentCount = n;
                PutSummary(data_.blogs[a->second]);
            }
            break;
        }
        case StoreChange::Kind::Likes: {
            auto it = index_.find(c.id);
            if (it == index_.end()) break;
            // The summary has to follow, because its likeCount is the length of this list.
            data_.blogs[it->second].likesId = c.likes;
            PutSummary(data_.blogs[it->second]);
            break;
        }
        case StoreChange::Kind::Delete: {
            auto it = index_.find(c.id);
            if (it == index_.end()) break;
            // Only this record goes. Comments that answered it keep their links, and both Repair
            // and Comments cope with a parent that is absent. The counter is not lowered, so the
            // id is not given out again.
            data_.blogs.erase(data_.blogs.begin() + static_cast<std::ptrdiff_t>(it->second));
            Rebuild();  // positions after it moved; deletes are rare
            break;
        }
    }
}

// Counts direct answers by a scan of all records, unlike commentCount, which covers the whole
// thread. An id of 0 would count the stickers.
int32_t BlogTable::DirectCommentCount(int32_t id) const {
    int32_t n = 0;
    for (const Blog& b : data_.blogs)
        if (b.attachmentId == id) ++n;
    return n;
}

// Returns copies: the direct answers in list order, or with includeChildren the whole thread,
// where each comment is followed by its own answers before its next sibling. If 2 and 4 answer 1
// and 3 answers 2, the result for 1 is 2, 3, 4.
std::vector<Blog> BlogTable::Comments(int32_t id, bool includeChildren) const {
    std::vector<Blog> out;
    if (!includeChildren) {
        for (const Blog& b : data_.blogs)
            if (b.attachmentId == id) out.push_back(b);
        return out;
    }
    // Children of every record, in list order.
    std::unordered_map<int32_t, std::vector<size_t>> children;
    for (size_t i = 0; i < data_.blogs.size(); ++i)
        if (data_.blogs[i].attachmentId != 0) children[data_.blogs[i].attachmentId].push_back(i);
    // Each frame: a parent's child list and the next child to visit.
    std::vector<std::pair<const std::vector<size_t>*, size_t>> stack;
    std::set<size_t> visited;  // guards against a link cycle that escaped repair
    auto root = children.find(id);
    if (root == children.end()) return out;
    stack.emplace_back(&root->second, 0);
    while (!stack.empty()) {
        auto& [list, next] = stack.back();
        if (next >= list->size()) {
            stack.pop_back();
            continue;
        }
        // The position moves on before the child's list is pushed, so this level later resumes at
        // the next sibling. The push may reallocate the stack, so `list` and `next` must not be
        // used after it.
        const size_t i = (*list)[next++];
        if (!visited.insert(i).second) continue;
        out.push_back(data_.blogs[i]);
        auto c = children.find(data_.blogs[i].id);
        if (c != children.end()) stack.emplace_back(&c->second, 0);
    }
    return out;
}

// The order matters: the counter is raised first so that fresh ids are unused, then ids are made
// unique, and only then can the walk along parent links trust index_. Each renumbering and each
// cut adds a line to the result; a raised counter alone does not.
std::vector<std::string> BlogTable::Repair() {
    std::vector<std::string> repairs;
    int32_t maxId = 0;
    for (const Blog& b : data_.blogs) maxId = std::max(maxId, b.id);
    if (maxId >= data_.currentUniqueId) data_.currentUniqueId = maxId + 1;
    std::set<int32_t> seen;
    for (Blog& b : data_.blogs) {
        // The first record keeps the id, and links that name it stay with that record. With ids 3,
        // 3, 5 and the counter at 2, the counter becomes 6, the second 3 becomes 6 and the counter
        // ends at 7.
        if (seen.insert(b.id).second) continue;
        const int32_t fresh = data_.currentUniqueId++;
        repairs.push_back("the repeated id " + std::to_string(b.id) + " became " +
                          std::to_string(fresh));
        b.id = fresh;
        seen.insert(fresh);
    }
    Rebuild();
    // Every record has at most one parent, so a walk up from each record
    // either ends or enters a cycle. 0: not seen, 1: on the current walk, 2: done.
    std::vector<uint8_t> state(data_.blogs.size(), 0);
    std::vector<size_t> walk;
    for (size_t start = 0; start < data_.blogs.size(); ++start) {
        walk.clear();
        size_t i = start;
        while (true) {
            if (state[i] == 2) break;
            // Finished walks are marked 2, so a 1 can only belong to the current walk, and i is
            // therefore found in `walk`.
            if (state[i] == 1) {
                // A cycle through i: cut the link of its newest record.
                size_t cut = i;
                // Records before i merely lead into the cycle and are left alone. If 4 answers 5,
                // 5 answers 6 and 6 answers 5, the walk is 4, 5, 6, the search starts at 5, and
                // the link of 6 is cut.
                for (auto w = std::find(walk.begin(), walk.end(), i); w != walk.end(); ++w)
                    if (data_.blogs[*w].id > data_.blogs[cut].id) cut = *w;
                repairs.push_back("the parent link of " + std::to_string(data_.blogs[cut].id) +
                                  " to " + std::to_string(data_.blogs[cut].attachmentId) +
                                  " closed a cycle and was cut");
                // Not 0, which would turn the comment into a sticker.
                data_.blogs[cut].attachmentId = -1;
                break;
            }
            state[i] = 1;
            walk.push_back(i);
            const Blog& b = data_.blogs[i];
            if (b.attachmentId == 0) break;
            auto p = index_.find(b.attachmentId);
            if (p == index_.end()) break;
            i = p->second;
        }
        // Marks the whole walk as done however it ended, so later walks stop on reaching it and
        // each record is followed only once.
        for (size_t w : walk) state[w] = 2;
    }
    if (!repairs.empty()) Rebuild();
    return repairs;
}

}  // namespace Velmara3D::Multiplayer::Stickers
