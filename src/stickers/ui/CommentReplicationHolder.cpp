// SPDX-License-Identifier: MIT
#include "src/stickers/ui/CommentReplicationHolder.h"

#include "src/stickers/ui/CommentHolder.h"
#include "src/stickers/ui/StickerReadingDialog.h"
#include "src/stickers/world/StickerPeople.h"
#include "src/stickers/world/StickersUIManager.h"
#include "src/ui/localization/LocalizationManager.h"

namespace Velmara3D::Multiplayer::Stickers {

// Builds and runs one reply line: SetDataAndInit fills the view from fields set beforehand, then
// subscribes to sticker updates, which go to the like logic in LikeableView. A click on reply goes
// up through the parent comment to the reading dialog, which opens the editor.
std::string CommentReplicationHolder::LineText(const std::string& userName, bool isReply,
                                               const std::string& replyToName, const std::string& content) {
    using UI::Basic::Localization::LocalizationManager;
    using UI::Basic::Localization::LocalizedString;
    // The second name is used only when isReply is true; otherwise replyToName is ignored, and "A"
    // with content "hi" gives "A：hi".
    const std::string prefix =
        isReply ? LocalizationManager::Format(LocalizedString("sticker-reading-comment-reply-info",
                                                              std::vector<std::string>{userName, replyToName}))
                : userName;
    return prefix + "：" + content;
}

void CommentReplicationHolder::SetDataAndInit(CommentHolder* parent) {
    parentHolder = parent;
    if (auto* t = contentHolder.get()) t->SetText(LineText(userName, isReply, replyToName, mainData.content));
    UpdateLikeInfo();
    if (auto* ui = StickersUIManager::Instance)
        hooks_ += ui->OnClientUpdateSticker.Subscribe([this](const BlogUpdateInfo& info) { OnDataUpdate(info); });
    if (auto* t = timeHolder.get()) t->SetText(FormatStamp(mainData.uploadTimeStamp, '-'));
    // Set once here, so a user id that appears or goes away later does not change this button.
    if (auto* b = replyButton.get()) b->SetInteractable(CurrentUserId().has_value());
}

void CommentReplicationHolder::OnDataUpdate(const BlogUpdateInfo& info) { ApplyLikeNotice(info, true); }

void CommentReplicationHolder::ReplyThisComment() {
    CommentHolder* parent = parentHolder.get();
    // Without a parent or its dialog the click does nothing.
    StickerReadingDialog* dialog = parent ? parent->parentDialog.get() : nullptr;
    if (dialog) dialog->WriteReply(mainData, userName);
}

}  // namespace Velmara3D::Multiplayer::Stickers
