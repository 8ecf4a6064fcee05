// SPDX-License-Identifier: MIT
#include "src/stickers/ui/CommentHolder.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/ui/LayoutRebuilder.h"
#include "src/stickers/ui/CommentReplicationHolder.h"
#include "src/stickers/ui/StickerReadingDialog.h"
#include "src/stickers/world/StickerPeople.h"
#include "src/stickers/world/StickersUIManager.h"

namespace Velmara3D::Multiplayer::Stickers {

namespace {
// Fills one comment of the sticker dialog with its author, text and counts, then lists the replies
// beneath it and keeps them current. SetDataAndInit hooks the change notices and starts the load,
// which resolves the author's name, requests the replies and resolves their names before it builds
// a line. Replies announced meanwhile wait in queued_ until ApplyQueuedReplies appends them.
// replicationData and replicationUserNameCaches run in parallel by index, and
// currentReplicationCount tells how many entries already have a line.
void Show(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* obj = o.get()) obj->SetActive(shown);
}
// The account name of `userId`, or none when the look-up gave none or failed.
struct NameWait {
    AuthorLookup lookup;
    // Meaningful once `lookup.done()` holds, which the callers await first. The name is returned
    // by value and so outlives the lookup.
    std::optional<std::string> Name() const {
        if (lookup.failed() || !lookup.result()) return std::nullopt;
        return lookup.result()->userName;
    }
};
}  // namespace

// Meant to be called once per holder: another call would add a second subscription and start a
// second load. Without a StickersUIManager the comment still loads but receives no change notices.
void CommentHolder::SetDataAndInit(const Blog& data, StickerReadingDialog* parent) {
    mainData = data;
    parentDialog = parent;
    if (auto* ui = StickersUIManager::Instance)
        hooks_ += ui->OnClientUpdateSticker.Subscribe([this](const BlogUpdateInfo& info) { OnClientUpdateSticker(info); });
    object().SetActive(true);
    StartRoutine(LoadCoroutine());
}

void CommentHolder::RebuildReplyLayout() {
    if (engine::Object* root = replicationLayoutRoot.get()) engine::ui::LayoutRebuilder::MarkLayoutForRebuild(*root);
}

// Leaves the comment itself visible and reports just the replies as failed. Both loading signs are
// cleared, since either may be showing when a step fails.
void CommentHolder::ReplyFailureView() {
    Show(loadingHolder, false);
    Show(replicationLoadingHolder, false);
    Show(replicationLoadingFailedHolder, true);
    RebuildReplyLayout();
}

void CommentHolder::LoadFailed() {
    Show(loadFailedHolder, true);
    Show(loadingHolder, false);
    RebuildReplyLayout();
}

engine::Routine CommentHolder::LoadCoroutine() {
    for (auto& o : mainContentHolder) Show(o, false);
    Show(loadFailedHolder, false);
    Show(replicationHolder, false);
    Show(loadingHolder, true);

    NameWait author{LookUpAuthor(mainData.uploaderId)};
    co_await engine::Until([&author] { return author.lookup.done(); });
    const std::optional<std::string> name = author.Name();
    // Without the author's name the whole comment counts as failed, and the replies are not even
    // requested.
    if (!name) {
        LoadFailed();
        co_return;
    }
    for (auto& o : mainContentHolder) Show(o, true);
    userNameCache = *name;
    loaded_ = true;
    if (auto* t = senderHolder.get()) t->SetText(*name);
    if (auto* t = contentHolder.get()) t->SetText(mainData.content);
    if (auto* t = timeHolder.get()) t->SetText(FormatStamp(mainData.uploadTimeStamp, '-'));
    if (auto* t = commentCountHolder.get()) t->SetText(std::to_string(mainData.commentCount));
    UpdateLikeInfo();
    // Replying needs a signed-in user; a visitor can still read.
    if (auto* b = replyButton.get()) b->SetInteractable(CurrentUserId().has_value());
    Show(showMoreButton, false);
    Show(replicationLoadingHolder, true);

    // Shared, so the callback stays valid even if it outlives this routine. The preset code means
    // that with neither requestReplies nor a service the load ends in the failure view.
    auto result = std::make_shared<std::pair<StickersManager::Blogs, int>>(std::nullopt, kStickerTimedOut);
    auto onReply = [result](const StickersManager::Blogs& data, int code) { *result = {data, code}; };
    if (requestReplies) {
        co_await requestReplies(mainData.id, onReply);
    } else if (StickersManager* service = Service()) {
        // `true` asks for nested replies too; the loop below relies on them to find whom a reply
        // answers.
        co_await service->Client_GetAllCommentsByBlogId_Coroutine(mainData.id, true, onReply,
                                                                  kStickerRequestTimeoutSeconds);
    }
    if (result->second != kStickerOk) {
        ReplyFailureView();
        co_return;
    }
    replicationData = result->first.value_or(std::vector<Blog>{});
    // From here on new replies are queued and listed after these.
    repliesLoaded_ = false;
    // While this is set, notices are queued but start no second routine. That matters because the
    // loops below hold references into replicationData across waits, and an append could
    // invalidate them.
    applying_ = true;
    Show(replicationHolder, mainData.commentCount != 0);
    replicationUserNameCaches.clear();
    // Adds one name entry per reply, in list order, or gives up the load, so the indexes stay
    // aligned. With comment 10, reply 11 attached to 10 gets an empty replyTo, while reply 12
    // attached to 11 gets the name of 11's author.
    for (const Blog& reply : replicationData) {
        NameWait replier{LookUpAuthor(reply.uploaderId)};
        co_await engine::Until([&replier] { return replier.lookup.done(); });
        if (!replier.Name()) {
            ReplyFailureView();
            co_return;
        }
        if (reply.attachmentId == mainData.id) {
            replicationUserNameCaches.push_back({*replier.Name(), {}});
            continue;
        }
        std::string answered;
        for (const Blog& other : replicationData)
            if (other.id == reply.attachmentId) {
                NameWait parent{LookUpAuthor(other.uploaderId)};
                co_await engine::Until([&parent] { return parent.lookup.done(); });
                if (!parent.Name()) {
                    ReplyFailureView();
                    co_return;
                }
                answered = *parent.Name();
                break;
            }
        replicationUserNameCaches.push_back({*replier.Name(), answered});
    }
    Show(loadingHolder, false);
    ShowMoreReplications(kRepliesPerShowMore);
    RebuildReplyLayout();
    // There is no wait between here and the check of queued_, so no notice can slip in between:
    // earlier ones are in the queue, later ones start the routine themselves.
    repliesLoaded_ = true;
    applying_ = false;
    if (!queued_.empty()) StartRoutine(ApplyQueuedReplies());
}

void CommentHolder::OnClientUpdateSticker(const BlogUpdateInfo& info) {
    using T = BlogUpdateInfo::BlogUpdateType;
    if (info.updateType == T::Like || info.updateType == T::Dislike) {
        ApplyLikeNotice(info, false);
        return;
    }
    // Before the reply list has arrived, the list itself will carry the new reply.
    if (info.updateType != T::AddComment || !info.commentData || (!repliesLoaded_ && !applying_)) return;
    // A routine already running picks this up, as it tests the queue again after each reply;
    // starting another would let two of them append at once.
    queued_.push_back(*info.commentData);
    if (!applying_) StartRoutine(ApplyQueuedReplies());
}

engine::Routine CommentHolder::ApplyQueuedReplies() {
    applying_ = true;
    while (!queued_.empty()) {
        // Copied, because the pop destroys the queued element.
        const Blog reply = queued_.front();
        queued_.pop_front();
        const int32_t parentId = reply.attachmentId;
        const Blog* parentReply = nullptr;
        for (const Blog& r : replicationData)
            if (r.id == parentId) {
                parentReply = &r;
                break;
            }
        // With comment 10 and a known reply 11, replies attached to 10 or 11 pass and one attached
        // to 20 is dropped. Working in order of arrival lets a reply find a parent that was
        // appended just before it.
        if (parentId != mainData.id && !parentReply) continue;  // another thread
        // Copied before the waits, so that no pointer into the vector is used after them.
        const std::string parentAuthor = parentReply ? parentReply->uploaderId : std::string();
        NameWait replier{LookUpAuthor(reply.uploaderId)};
        co_await engine::Until([&replier] { return replier.lookup.done(); });
        // Unlike in the first load, a failed look-up skips just this reply and leaves the list
        // standing.
        if (!replier.Name()) continue;
        std::string answered;
        if (parentId != mainData.id) {
            NameWait parent{LookUpAuthor(parentAuthor)};
            co_await engine::Until([&parent] { return parent.lookup.done(); });
            if (!parent.Name()) continue;
            answered = *parent.Name();
        }
        // Both lists grow together with no wait between, which keeps the indexes aligned for
        // ShowMoreReplications.
        replicationData.push_back(reply);
        replicationUserNameCaches.push_back({*replier.Name(), answered});
        ShowMoreReplications(kRepliesPerShowMore);
    }
    applying_ = false;
}

// Builds lines for all replies that have none yet; extraCount is only tested for being above zero.
// With 3 lines and 5 replies it adds indexes 3 and 4, so repeated calls create no duplicates.
void CommentHolder::ShowMoreReplications(int extraCount) {
    Show(replicationHolder, !replicationData.empty());
    Show(replicationLoadingHolder, true);
    engine::Object* root = replicationLayoutRoot.get();
    if (extraCount > 0 && root) {
        for (size_t i = static_cast<size_t>(currentReplicationCount); i < replicationData.size(); ++i) {
            engine::Object* o = runtime().Instantiate(replicationTemplate, root);
            auto* line = o ? o->GetComponent<CommentReplicationHolder>() : nullptr;
            // Stops before counting, so the next call begins at this same reply.
            if (!line) break;
            ++currentReplicationCount;
            line->mainData = replicationData[i];
            line->userName = replicationUserNameCaches[i].userName;
            // True for an answer to another reply, false for one attached directly to this
            // comment.
            line->isReply = replicationData[i].attachmentId != mainData.id;
            line->replyToName = replicationUserNameCaches[i].replyTo;
            line->manager = manager;
            line->SetDataAndInit(this);
            o->SetActive(true);
            // New lines are appended at the end, so the button is moved behind them again.
            if (engine::Object* more = showMoreButton.get()) more->SetAsLastSibling();
        }
    }
    Show(replicationLoadingHolder, false);
    Show(replicationLoadingFailedHolder, false);
    RebuildReplyLayout();
}

void CommentHolder::ClearAllReplications() {
    engine::Object* holder = replicationHolder.get();
    if (!holder) return;
    // Lines are found by their component, so other widgets under the holder are left alone.
    for (CommentReplicationHolder* line : holder->GetComponentsInChildren<CommentReplicationHolder>(true))
        runtime().Destroy(&line->object());
}

void CommentHolder::ReplyThisComment() {
    // Uses the name cached by the load, which spares a second look-up.
    if (StickerReadingDialog* dialog = parentDialog.get()) dialog->WriteReply(mainData, userNameCache);
}

}  // namespace Velmara3D::Multiplayer::Stickers
