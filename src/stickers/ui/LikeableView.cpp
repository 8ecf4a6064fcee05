// SPDX-License-Identifier: MIT
#include "src/stickers/ui/LikeableView.h"

#include <algorithm>
#include <memory>

#include "src/stickers/world/StickerPeople.h"
#include "src/ui/UIInterfaceManager.h"

namespace Velmara3D::Multiplayer::Stickers {

// Shows and toggles the current user's like on the record that a subclass supplies through
// LikedRecord. A click sends a request, but its success changes nothing in the record: the list of
// likers and the count move only when ApplyLikeNotice receives the matching notice. UpdateLikeInfo
// then redraws from that list, and liking_ keeps the button off while a request runs.
StickersManager* LikeableView::Service() const {
    if (auto* m = manager.get()) return m;
    return StickersManager::Instance;
}

void LikeableView::UpdateLikeInfo() {
    Blog* record = LikedRecord();
    if (!record) return;
    const std::optional<std::string> me = CurrentUserId();
    // Derived from the list each time; for a visitor it is false whatever the list holds.
    _isLike = me && std::find(record->likesId.begin(), record->likesId.end(), *me) != record->likesId.end();
    if (auto* count = likeCountHolder.get()) count->SetText(std::to_string(record->likesId.size()));
    if (auto* icon = likeIcon.get()) icon->color = _isLike ? likeColor : dislikeColor;
    RefreshLikeButton();
}

void LikeableView::RefreshLikeButton() {
    auto* button = likeButton.get();
    if (!button) return;
    const bool usable = !liking_ && CurrentUserId().has_value() && LikedRecord() != nullptr;
    if (button->interactable() != usable) button->SetInteractable(usable);
}

void LikeableView::LikeButtonClicked() {
    Blog* record = LikedRecord();
    const std::optional<std::string> me = CurrentUserId();
    // One request at a time; a visitor has no user id to like with.
    if (liking_ || !record || !me) return;
    liking_ = true;
    RefreshLikeButton();
    // The id and the like state are passed by value, so a notice that arrives during the request
    // cannot turn a like into a dislike.
    StartRoutine(LikeCoroutine(record->id, _isLike, *me));
}

engine::Routine LikeableView::LikeCoroutine(int32_t recordId, bool liked, std::string userId) {
    // Starts as timed out, so a request that ends without calling back counts as a failure.
    auto code = std::make_shared<int>(kStickerTimedOut);
    if (StickersManager* service = Service()) {
        auto onReply = [code](int c) { *code = c; };
        if (liked)
            co_await service->Client_Dislike_Coroutine(recordId, userId, onReply, kStickerRequestTimeoutSeconds);
        else
            co_await service->Client_Like_Coroutine(recordId, userId, onReply, kStickerRequestTimeoutSeconds);
    } else {
        *code = kStickerFailed;
    }
    if (*code != kStickerOk)
        if (auto* hub = UI::UIInterfaceManager::Instance)
            hub->SimpleMessageBox(liked ? "stickers-dislike-failed-unknown" : "stickers-like-failed-unknown", nullptr,
                                  "提示");
    // Cleared after success and failure alike; otherwise the button would stay off.
    liking_ = false;
    RefreshLikeButton();
}

bool LikeableView::ApplyLikeNotice(const BlogUpdateInfo& info, bool ownOnly) {
    using T = BlogUpdateInfo::BlogUpdateType;
    Blog* record = LikedRecord();
    if (!record || info.likeTargetId != record->id || !info.likeFromUserId) return false;
    // Both sides are optional: for a visitor the right one is empty and never equals the liker's
    // id, so the notice is dropped.
    if (ownOnly && info.likeFromUserId != CurrentUserId()) return false;
    auto& likes = record->likesId;
    const auto at = std::find(likes.begin(), likes.end(), *info.likeFromUserId);
    if (info.updateType == T::Like) {
        // The store keeps each liker once; a repeated notice must not count twice.
        if (at != likes.end()) return false;
        likes.push_back(*info.likeFromUserId);
    } else if (info.updateType == T::Dislike) {
        // A Dislike from someone not in the list changes nothing, so a repeated one cannot lower
        // the count twice.
        if (at == likes.end()) return false;
        likes.erase(at);
    } else {
        return false;
    }
    // Reached only after a real change; true tells the caller so.
    UpdateLikeInfo();
    return true;
}

}  // namespace Velmara3D::Multiplayer::Stickers
