// SPDX-License-Identifier: MIT
#pragma once
// Limits of what the sticker service accepts, shared with the editors (whose
// character limits they equal). Texts are counted in UTF-16 code units, as
// the input fields count them.

#include <cstddef>
#include <string_view>

#include "engine/net/Utf8.h"

namespace Velmara3D::Multiplayer::Stickers {

inline constexpr size_t kMaxStickerTitleLength = 50;     // UTF-16 units
inline constexpr size_t kMaxStickerContentLength = 4000;  // UTF-16 units
inline constexpr size_t kMaxCommentLength = 1000;         // UTF-16 units

// Per connection: posts (stickers and comments) in a burst, and one more
// every kPostRefillSeconds after that.
inline constexpr double kPostBurst = 10;
inline constexpr double kPostRefillSeconds = 1;
// Per connection: full listings of every sticker in a burst, and one more
// every kListingRefillSeconds (a listing at 100k stickers is about 10 MB).
inline constexpr double kListingBurst = 3;
inline constexpr double kListingRefillSeconds = 10;

inline size_t Utf16Length(std::string_view utf8) {
    size_t n = 0;
    engine::net::ForEachUtf16Unit(utf8, [&n](char16_t) { ++n; });
    return n;
}

// A text that is present, valid UTF-8 and at most `limit` UTF-16 units long.
inline bool AcceptableText(std::string_view text, size_t limit) {
    return !text.empty() && engine::net::IsValidUtf8(text) && Utf16Length(text) <= limit;
}

}  // namespace Velmara3D::Multiplayer::Stickers
