// SPDX-License-Identifier: MIT
#pragma once
// One reply line under a comment item: "name：text", or, for a reply to
// another reply, the localized "{0} replied to {1}" before the colon; its
// time, like count and buttons. It follows Like and Dislike notices for its
// record, but only the current user's own. Created by its CommentHolder;
// destroyed with it. Main thread only.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "src/stickers/ui/LikeableView.h"

namespace Velmara3D::Multiplayer::Stickers {

class CommentHolder;

inline constexpr const char* kCommentReplicationTemplate = "StickerCommentReplication";

class CommentReplicationHolder : public LikeableView {
  public:
    Blog mainData;
    std::string userName;
    std::string replyToName;
    bool isReply = false;  // it answers another reply, not the comment
    engine::Ref<CommentHolder> parentHolder;
    engine::Ref<engine::ui::Text> contentHolder, timeHolder;
    engine::Ref<engine::ui::Button> replyButton;

    // The creator sets mainData, userName, isReply and replyToName first.
    void SetDataAndInit(CommentHolder* parent);
    void OnDataUpdate(const BlogUpdateInfo& info);
    void ReplyThisComment();
    // "name：text", or the reply-info text before the colon for a reply to a reply.
    static std::string LineText(const std::string& userName, bool isReply, const std::string& replyToName,
                                const std::string& content);

    void OnDestroy() override { hooks_.Clear(); }

  protected:
    Blog* LikedRecord() override { return &mainData; }

  private:
    engine::SubscriptionBag hooks_;
};

}  // namespace Velmara3D::Multiplayer::Stickers
