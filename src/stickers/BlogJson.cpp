// SPDX-License-Identifier: MIT
#include "src/stickers/BlogJson.h"

#include <limits>

namespace Velmara3D::Multiplayer::Stickers {

using json = nlohmann::ordered_json;

namespace {

// Converts single records and the whole store to and from JSON, reporting malformed input through
// an error text. Reading goes from ParseBlogData through BlogFromJson to one small reader for each
// kind of value. A reader treats a missing or null key as success; on a wrong type it sets `error`
// and returns false, and the first such failure ends the whole parse. Writing uses ordered
// objects, so keys appear in the order they are assigned. BlogTable uses the record functions for
// its change lines as well.
json VectorToJson(const engine::Vector3& v) { return json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

// The range is tested before the conversion, which would otherwise narrow silently: 2147483648 is
// refused instead of turning negative. A number written as 1.0 is a float in JSON terms and is
// refused too. `out` changes only when a value is accepted.
bool ReadInt(const json& o, const char* key, int32_t& out, std::string& error) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_number_integer() || *it < std::numeric_limits<int32_t>::min() ||
        *it > std::numeric_limits<int32_t>::max()) {
        error = std::string("the value of \"") + key + "\" is not a 32-bit integer";
        return false;
    }
    out = it->get<int32_t>();
    return true;
}

// Has no 32-bit limit, because stamps in seconds outgrow it: 2147483648 is already 2038-01-19
// 03:14:08.
bool ReadLong(const json& o, const char* key, int64_t& out, std::string& error) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_number_integer()) {
        error = std::string("the value of \"") + key + "\" is not an integer";
        return false;
    }
    out = it->get<int64_t>();
    return true;
}

// Keeps "none" apart from empty text: a missing or null key gives none, while "" gives an empty
// string. Unlike the number readers, it overwrites `out` when the key is missing.
bool ReadText(const json& o, const char* key, std::optional<std::string>& out,
              std::string& error) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) {
        out.reset();
        return true;
    }
    if (!it->is_string()) {
        error = std::string("the value of \"") + key + "\" is not a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// For fields that cannot be none: a missing key, null and "" all read as empty text.
bool ReadText(const json& o, const char* key, std::string& out, std::string& error) {
    std::optional<std::string> v;
    if (!ReadText(o, key, v, error)) return false;
    out = v.value_or("");
    return true;
}

// Each component is optional by itself, so {"y": 2} changes only y. A failure can leave earlier
// components already written; BlogFromJson then drops the whole record, so the half-read vector
// goes no further.
bool ReadVector(const json& o, const char* key, engine::Vector3& out, std::string& error) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_object()) {
        error = std::string("the value of \"") + key + "\" is not a vector";
        return false;
    }
    float* parts[] = {&out.x, &out.y, &out.z};
    const char* names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        auto c = it->find(names[i]);
        if (c == it->end() || c->is_null()) continue;
        if (!c->is_number()) {
            error = std::string("the value of \"") + key + "." + names[i] + "\" is not a number";
            return false;
        }
        *parts[i] = c->get<float>();
    }
    return true;
}

}  // namespace

json BlogToJson(const Blog& b) {
    // Starts as an explicit array because a default json value is null; a record without likers is
    // written as [].
    json likes = json::array();
    for (const auto& l : b.likesId) likes.push_back(l);
    json j;
    j["id"] = b.id;
    j["colorId"] = b.colorId;
    j["uploaderId"] = b.uploaderId;
    j["uploadTimeStamp"] = b.uploadTimeStamp;
    // The key is written even without a title, and ReadText turns the null back into none.
    j["title"] = b.title ? json(*b.title) : json(nullptr);
    j["content"] = b.content;
    j["likesId"] = std::move(likes);
    j["attachmentId"] = b.attachmentId;
    j["commentCount"] = b.commentCount;
    j["positionInWorld"] = VectorToJson(b.positionInWorld);
    j["rotationInWorld"] = VectorToJson(b.rotationInWorld);
    return j;
}

// The checks short-circuit, so `error` describes the first bad key in the order tested here, not
// in the order of the text. Keys that are not asked for are ignored.
std::optional<Blog> BlogFromJson(const json& j, std::string& error) {
    if (!j.is_object()) {
        error = "a record is not an object";
        return std::nullopt;
    }
    Blog b;
    if (!ReadInt(j, "id", b.id, error) || !ReadInt(j, "colorId", b.colorId, error) ||
        !ReadText(j, "uploaderId", b.uploaderId, error) ||
        !ReadLong(j, "uploadTimeStamp", b.uploadTimeStamp, error) ||
        !ReadText(j, "title", b.title, error) || !ReadText(j, "content", b.content, error) ||
        !ReadInt(j, "attachmentId", b.attachmentId, error) ||
        !ReadInt(j, "commentCount", b.commentCount, error) ||
        !ReadVector(j, "positionInWorld", b.positionInWorld, error) ||
        !ReadVector(j, "rotationInWorld", b.rotationInWorld, error))
        return std::nullopt;
    auto likes = j.find("likesId");
    if (likes != j.end() && !likes->is_null()) {
        if (!likes->is_array()) {
            error = "the value of \"likesId\" is not an array";
            return std::nullopt;
        }
        // The list itself may be null, but its entries may not: a null entry is not a string and
        // fails the record.
        for (const auto& l : *likes) {
            if (!l.is_string()) {
                error = "an entry of \"likesId\" is not a string";
                return std::nullopt;
            }
            b.likesId.push_back(l.get<std::string>());
        }
    }
    return b;
}

std::string BlogDataToJson(const BlogData& data, bool pretty) {
    json blogs = json::array();
    for (const Blog& b : data.blogs) blogs.push_back(BlogToJson(b));
    // stickersList is left out because BlogTable::Rebuild derives it from the records.
    json root;
    root["blogs"] = std::move(blogs);
    root["currentUniqueId"] = data.currentUniqueId;
    // Texts that are not valid UTF-8 are kept readable rather than failing the write.
    return root.dump(pretty ? 2 : -1, ' ', false, json::error_handler_t::replace);
}

// `data` is assigned only at the very end, so each early return leaves it none with `error` set.
// The text {} is a valid store: no records, the counter at 1 and hadCounter false.
BlogDataParse ParseBlogData(const std::string& text) {
    BlogDataParse out;
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        out.error = "the text is not JSON";
        return out;
    }
    if (!root.is_object()) {
        out.error = "the text is not a JSON object";
        return out;
    }
    BlogData data;
    auto counter = root.find("currentUniqueId");
    // A null counter counts as absent, just as ReadInt treats it, so callers can tell the default
    // 1 from a 1 that was in the file.
    out.hadCounter = counter != root.end() && !counter->is_null();
    if (!ReadInt(root, "currentUniqueId", data.currentUniqueId, out.error)) return out;
    auto blogs = root.find("blogs");
    if (blogs != root.end() && !blogs->is_null()) {
        if (!blogs->is_array()) {
            out.error = "the value of \"blogs\" is not an array";
            return out;
        }
        data.blogs.reserve(blogs->size());
        // One bad record refuses the whole store, so a partly read list is never returned as if it
        // were complete.
        for (const auto& j : *blogs) {
            auto b = BlogFromJson(j, out.error);
            if (!b) return out;
            data.blogs.push_back(std::move(*b));
        }
    }
    out.data = std::move(data);
    return out;
}

}  // namespace Velmara3D::Multiplayer::Stickers
