// SPDX-License-Identifier: MIT
#pragma once
// The reading dialog: one sticker in full (title, author, time, text, its
// likes with the like button) and its comments, each a CommentHolder with
// its reply lines. It loads the record, then the author, then the direct
// comments from the sticker service, and follows the service's notices:
// likes and dislikes of the sticker, and new direct comments (which rebuild
// every item). The reply buttons open a CommentWritingDialog. A visitor may
// read but not like or reply.
//
// Made by StickersUIManager::ViewSticker under the interface canvas, opened
// when it starts; closing it (its close control or its window) gives the
// input focus back to the game and destroys the dialog once its background
// has faded out. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/stickers/ui/LikeableView.h"
#include "src/stickers/world/StickersUIManager.h"
#include "src/ui/Window.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/ui/pages/PageAnimationManager.h"

namespace Velmara3D::Multiplayer::Stickers {

inline constexpr const char* kStickerReadingDialogTemplate = "StickerReadingDialog";

class StickerReadingDialog : public LikeableView, public IStickerReadingView {
  public:
    std::optional<Blog> mainStickerData;
    SimplifiedBlogData simplifiedBlogData;
    std::vector<Blog> commentData;
    engine::Ref<engine::ui::Text> titleHolder, authorHolder, timeHolder, contentHolder;
    engine::Ref<engine::Object> loadingHolder, mainContentHolder, commentTitleHolder, noCommentHolder,
        commentFilteringHolder, loadFailedHolder;
    engine::Ref<UI::Basic::Localization::LocalizedText> commentCountHolder;
    engine::Ref<engine::Object> commentAreaLayoutRoot;
    std::string commentItemTemplate;
    engine::Ref<UI::Basic::PageAnimationManager> background;
    engine::Ref<UI::Window> mainWindow;
    std::string commentReplyDialogTemplate;
    std::string _currentAuthorName;
    engine::Ref<engine::ui::Button> replyButton;  // comments on the sticker itself

    void SetDataAndInit(const SimplifiedBlogData& data) override;
    void OnDataUpdate(const BlogUpdateInfo& info);
    // Rebuilds every comment item from commentData.
    void UpdateComment();
    // Opens the comment editor for `target` (the sticker, a comment or a reply).
    void WriteReply(const Blog& target, const std::string& replyUserName);
    void WriteReplyToCurrentSticker();
    void OpenPage();
    void ClosePage();
    void OnLoadingFailed();
    bool isLike() const { return _isLike; }

    void Start() override { OpenPage(); }
    void Update() override;
    void OnDestroy() override;

  protected:
    Blog* LikedRecord() override { return mainStickerData ? &*mainStickerData : nullptr; }

  private:
    engine::Routine LoadStickerReadingViewCoroutine();
    engine::Routine DestroyWhenClosed();

    bool loaded_ = false;
    bool closing_ = false;
    engine::SubscriptionBag hooks_;
};

// Registers the dialog's, the comment item's and the reply line's templates.
void RegisterStickerReadingTemplates(engine::Runtime& runtime);

}  // namespace Velmara3D::Multiplayer::Stickers
