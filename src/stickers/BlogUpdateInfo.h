// SPDX-License-Identifier: MIT
#pragma once
// The notice of one change of the sticker store, raised by the store and
// broadcast by the service to every client. Fields a kind does not set stay
// empty (no record, no text, 0).

#include <cstdint>
#include <optional>
#include <string>

#include "src/stickers/Blog.h"

namespace Velmara3D::Multiplayer::Stickers {

struct BlogUpdateInfo {
    enum class BlogUpdateType : int32_t {
        AddSticker = 0,
        DeleteSticker = 1,  // raised by no store operation; clients remove blogData.id
        Like = 2,
        Dislike = 3,
        AddComment = 4,
        UpdateSticker = 5,  // the fresh summary of a record after a like or a comment
    };

    std::optional<SimplifiedBlogData> blogData;  // AddSticker, UpdateSticker
    std::optional<Blog> commentData;              // AddComment
    int32_t likeTargetId = 0;                     // Like, Dislike
    std::optional<std::string> likeFromUserId;    // Like, Dislike
    int32_t newLikeCount = 0;                     // Like, Dislike
    BlogUpdateType updateType = BlogUpdateType::AddSticker;
    bool operator==(const BlogUpdateInfo&) const = default;
};

}  // namespace Velmara3D::Multiplayer::Stickers
