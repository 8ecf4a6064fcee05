// SPDX-License-Identifier: MIT
#pragma once
// The sticker store as the network service sees it: plain values and user
// ids, no connections. Every operation runs to its end within the call; one
// that fails (no data, an unknown id, input out of bounds) changes nothing
// and returns false or none, which the service answers with code 1.
// Change notices are raised synchronously on OnStickersUpdate after the
// records changed. A change is held in memory at once and reaches the disk
// at the next Commit; what the service sends about a change must wait for it.
// A scene component; main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "src/stickers/Blog.h"
#include "src/stickers/BlogUpdateInfo.h"

namespace Velmara3D::Multiplayer::Stickers {

class StickersDataProxy : public engine::Component {
  public:
    static inline StickersDataProxy* Instance = nullptr;
    engine::Event<const BlogUpdateInfo&> OnStickersUpdate;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    // False when the store could not load (no folder, folder locked): every
    // operation then fails.
    virtual bool HasData() const = 0;

    // The summaries of every sticker; null without data. Valid until the next change.
    virtual const std::vector<SimplifiedBlogData>* GetAllStickers() = 0;
    virtual std::optional<Blog> GetStickerDataById(int32_t stickerId) = 0;
    virtual bool PostSticker(const std::string& stickerTitle, const std::string& stickerContent,
                             engine::Vector3 worldPosition, engine::Vector3 worldRotation,
                             int32_t colorId, const std::string& senderUserId) = 0;
    virtual bool DeleteSticker(int32_t stickerId) = 0;
    virtual bool Like(int32_t stickerId, const std::string& userId) = 0;
    virtual bool Dislike(int32_t stickerId, const std::string& userId) = 0;
    virtual std::optional<std::vector<SimplifiedBlogData>> GetAllStickersByUploaderId(
        const std::string& uploaderId) = 0;
    virtual std::optional<int32_t> GetLikeCountById(int32_t stickerId) = 0;
    virtual std::optional<int32_t> GetCommentCountById(int32_t stickerId) = 0;
    virtual std::optional<std::vector<Blog>> GetAllCommentsByBlogId(int32_t stickerId,
                                                                    bool includeChildren) = 0;
    virtual bool PostComment(const std::string& commentData, const std::string& senderId,
                             int32_t attachmentId) = 0;

    // Brings every change so far to disk; true when nothing is left to
    // write. A failed write keeps the changes for the next call.
    virtual bool Commit() = 0;
};

}  // namespace Velmara3D::Multiplayer::Stickers
