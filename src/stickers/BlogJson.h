// SPDX-License-Identifier: MIT
#pragma once
// The store file's form: one object with "blogs" (the records in list order)
// and "currentUniqueId", and nothing else. Each record has its keys in
// declaration order ("title" is null in comments); the vectors are objects
// with "x", "y" and "z".

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "src/stickers/Blog.h"

namespace Velmara3D::Multiplayer::Stickers {

nlohmann::ordered_json BlogToJson(const Blog& blog);
// The record in `j`; none with `error` set when a key holds a value of the
// wrong type. Missing keys keep their defaults (a record without its list of
// likers has none).
std::optional<Blog> BlogFromJson(const nlohmann::ordered_json& j, std::string& error);

// The whole store, indented when `pretty`.
std::string BlogDataToJson(const BlogData& data, bool pretty);

struct BlogDataParse {
    std::optional<BlogData> data;  // none: the text is not a store
    std::string error;             // why, when data is none
    bool hadCounter = false;       // "currentUniqueId" was present
};
// Parses a store file's text. The summary list is left empty.
BlogDataParse ParseBlogData(const std::string& text);

}  // namespace Velmara3D::Multiplayer::Stickers
