// SPDX-License-Identifier: MIT
#pragma once
// The four small records a client sends with its sticker requests. They are
// nested in StickersManager by name (StickersManager::LikeInfo, ...). The
// user ids they carry are the client's own; the server takes the acting user
// from the connection instead.

#include <cstdint>
#include <string>

#include "engine/math/Vector.h"

namespace Velmara3D::Multiplayer::Stickers {

struct StickerPostData {
    std::string stickerContent;
    std::string stickerTitle;
    int32_t colorId = 0;
    engine::Vector3 worldRotation;  // Euler angles in degrees
    engine::Vector3 worldPosition;
    std::string senderUserId;
    bool operator==(const StickerPostData&) const = default;
};

struct LikeInfo {
    int32_t a = 0;  // the record to like or unlike
    std::string b;  // the user id as the client knows it
    bool operator==(const LikeInfo&) const = default;
};

struct IntAndBool {
    int32_t a = 0;   // the record whose comments are asked for
    bool b = false;  // true: every comment below it; false: the direct ones
    bool operator==(const IntAndBool&) const = default;
};

struct CommentPostData {
    std::string commentData;
    std::string senderId;
    int32_t attachmentId = 0;
    bool operator==(const CommentPostData&) const = default;
};

}  // namespace Velmara3D::Multiplayer::Stickers
