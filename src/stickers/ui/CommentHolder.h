// SPDX-License-Identifier: MIT
#pragma once
// One direct comment in the reading dialog: its author, time, text, likes
// and reply count, and below it one reply line for every reply in its
// thread, however deep (depth first, as the service lists them). The item
// loads its author and its replies itself when it is made, and adds a reply
// line for each new reply that the service announces for its thread.
//
// Notices are applied one after the other: each may wait for author
// look-ups, and a reply to a reply that was announced just before must find
// its parent already in the list. Made by StickerReadingDialog::UpdateComment
// under the dialog's comment area; destroyed with the dialog or its next
// rebuild. Main thread only.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/stickers/ui/CommentReplicationHolder.h"
#include "src/stickers/ui/LikeableView.h"

namespace Velmara3D::Multiplayer::Stickers {

class StickerReadingDialog;

inline constexpr const char* kCommentItemTemplate = "StickerCommentItem";
// Reply lines each call of ShowMoreReplications may add.
inline constexpr int kRepliesPerShowMore = 5;

class CommentHolder : public LikeableView {
  public:
    struct UserNameCache {
        std::string userName;
        std::string replyTo;  // empty when it answers the comment itself
    };

    Blog mainData;
    std::string userNameCache;
    std::vector<Blog> replicationData;
    std::vector<UserNameCache> replicationUserNameCaches;
    engine::Ref<engine::ui::Text> senderHolder, contentHolder, timeHolder, commentCountHolder;
    engine::Ref<engine::Object> replicationHolder, showMoreButton, replicationLayoutRoot;
    engine::Ref<engine::Object> loadFailedHolder, loadingHolder, replicationLoadingFailedHolder,
        replicationLoadingHolder;
    std::vector<engine::Ref<engine::Object>> mainContentHolder;
    std::string replicationTemplate = kCommentReplicationTemplate;
    int currentReplicationCount = 0;
    engine::Ref<StickerReadingDialog> parentDialog;
    engine::Ref<engine::ui::Button> replyButton;
    // Asks for every reply below a record; empty: the service's request.
    std::function<engine::Routine(int32_t id, StickersManager::BlogsResult result)> requestReplies;

    void SetDataAndInit(const Blog& data, StickerReadingDialog* parent);
    void OnClientUpdateSticker(const BlogUpdateInfo& info);
    void ShowMoreReplications(int extraCount);
    void ClearAllReplications();
    void LoadFailed();
    void ReplyThisComment();
    // True once the replies are loaded and listed.
    bool repliesLoaded() const { return repliesLoaded_; }

    void OnDestroy() override { hooks_.Clear(); }

  protected:
    Blog* LikedRecord() override { return loaded_ ? &mainData : nullptr; }

  private:
    engine::Routine LoadCoroutine();
    // Works through the queued AddComment notices, oldest first.
    engine::Routine ApplyQueuedReplies();
    void ReplyFailureView();
    void RebuildReplyLayout();

    bool loaded_ = false;
    bool repliesLoaded_ = false;
    bool applying_ = false;
    std::deque<Blog> queued_;
    engine::SubscriptionBag hooks_;
};

}  // namespace Velmara3D::Multiplayer::Stickers
