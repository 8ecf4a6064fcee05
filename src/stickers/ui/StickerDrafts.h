// SPDX-License-Identifier: MIT
#pragma once
// The local drafts of the sticker editors and their length counters.
//
// A draft is one compact JSON object {"title":..,"content":..} (the comment
// draft's title is null), kept in the profile folder beside Settings.json and
// replaced whole on every save. Lengths are UTF-16 code units, as the input
// fields count them (an emoji outside the basic plane counts 2).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace Velmara3D::Multiplayer::Stickers {

inline constexpr const char* kStickerDraftFile = "StickerDraft.json";
inline constexpr const char* kStickerCommentDraftFile = "StickerCommentDraft.json";
// Above these lengths the content counters are shown.
inline constexpr size_t kStickerWarningTextNeeded = 3500;
inline constexpr size_t kCommentWarningTextNeeded = 800;

struct Draft {
    std::optional<std::string> title;  // none in comment drafts
    std::string content;
};

// The draft file `fileName` in the profile folder (the folder of Settings.json).
std::filesystem::path DraftPath(const char* fileName);
// The file's text for `draft`: compact, "title" then "content".
std::string DraftJson(const Draft& draft);
// The draft in `text`; none (with `why`) when it is not such an object.
std::optional<Draft> ParseDraft(std::string_view text, std::string* why);

// What a counter shows for a text of `length` units.
struct CounterView {
    bool shown = false;
    std::string text;    // "{length}/{limit}"
    bool exceeded = false;  // at or over the limit: the exceeded colour
};
// `warningNeeded` < 0: always shown; else shown only above it.
CounterView Counter(size_t length, size_t limit, long warningNeeded);

}  // namespace Velmara3D::Multiplayer::Stickers
