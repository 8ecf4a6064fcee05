// SPDX-License-Identifier: MIT
#include "src/stickers/ui/StickerReadingDialog.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/ui/LayoutRebuilder.h"
#include "src/input/InputManager.h"
#include "src/stickers/ui/CommentHolder.h"
#include "src/stickers/ui/CommentWritingDialog.h"
#include "src/stickers/world/StickerPeople.h"
#include "src/ui/UIInterfaceManager.h"

namespace Velmara3D::Multiplayer::Stickers {

namespace {
// Loads one sticker in stages and keeps the dialog in step with it: SetDataAndInit subscribes to
// notices and starts the load routine, which fetches the record, its author and then the direct
// comments. Once the sticker is on screen, loaded_ lets OnDataUpdate apply notices, and
// UpdateComment turns commentData into items. Closing by either route sets closing_, hands input
// back to the game and leaves DestroyWhenClosed to remove the object after the background has
// closed.
void Show(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* obj = o.get()) obj->SetActive(shown);
}
}  // namespace

// Call it once per dialog: each call adds another subscription and starts another load.
void StickerReadingDialog::SetDataAndInit(const SimplifiedBlogData& data) {
    simplifiedBlogData = data;
    if (auto* ui = StickersUIManager::Instance)
        hooks_ += ui->OnClientUpdateSticker.Subscribe([this](const BlogUpdateInfo& info) { OnDataUpdate(info); });
    StartRoutine(LoadStickerReadingViewCoroutine());
}

engine::Routine StickerReadingDialog::LoadStickerReadingViewCoroutine() {
    for (auto* o : {&mainContentHolder, &commentTitleHolder, &noCommentHolder, &commentFilteringHolder,
                    &loadFailedHolder})
        Show(*o, false);
    Show(loadingHolder, true);
    if (auto* b = replyButton.get()) b->SetInteractable(false);

    // The callback shares ownership of this pair, so a reply that comes after the wait has ended
    // still writes to live memory. The preset code makes a missing service or an absent reply
    // count as a timeout.
    auto record = std::make_shared<std::pair<std::optional<Blog>, int>>(std::nullopt, kStickerTimedOut);
    if (StickersManager* service = Service()) {
        auto onReply = [record](const std::optional<Blog>& data, int code) { *record = {data, code}; };
        co_await service->Client_GetStickerDataById_Coroutine(simplifiedBlogData.id, onReply,
                                                              kStickerRequestTimeoutSeconds);
    }
    mainStickerData = record->first;
    if (!mainStickerData) {
        OnLoadingFailed();
        co_return;
    }
    const AuthorLookup author = LookUpAuthor(mainStickerData->uploaderId);
    // author lives in the routine's own frame, so the captured reference stays valid while the
    // routine is suspended.
    co_await engine::Until([&author] { return author.done(); });
    if (record->second != kStickerOk || author.failed() || !author.result()) {
        // The record is dropped when its author can't be found, so LikedRecord returns null and no
        // reply to it can be opened.
        mainStickerData.reset();
        OnLoadingFailed();
        co_return;
    }
    const Blog& sticker = *mainStickerData;
    _currentAuthorName = author.result()->userName;
    if (auto* t = titleHolder.get()) t->SetText(sticker.title.value_or(""));
    if (auto* t = authorHolder.get()) t->SetText(_currentAuthorName);
    if (auto* t = timeHolder.get()) t->SetText(FormatStamp(sticker.uploadTimeStamp, '/'));
    if (auto* t = contentHolder.get()) t->SetText(sticker.content);
    if (auto* c = commentCountHolder.get())
        c->text = UI::Basic::Localization::LocalizedString("sticker-reading-comment-count",
                                                           std::vector<std::string>{std::to_string(sticker.commentCount)});
    Show(mainContentHolder, true);
    Show(commentTitleHolder, true);
    // Set only once the record and its author are both in hand; OnDataUpdate relies on this to
    // read mainStickerData without a check.
    loaded_ = true;
    UpdateLikeInfo();
    if (auto* b = replyButton.get()) b->SetInteractable(CurrentUserId().has_value());
    if (engine::Object* area = commentAreaLayoutRoot.get()) engine::ui::LayoutRebuilder::MarkLayoutForRebuild(*area);

    // The count in the record decides whether the list is requested at all. With 0 the routine
    // ends with commentData empty, and a comment announced later replaces the no-comment mark
    // through UpdateComment.
    if (sticker.commentCount == 0) {
        Show(loadingHolder, false);
        Show(noCommentHolder, true);
        co_return;
    }
    Show(loadingHolder, true);
    auto comments = std::make_shared<std::pair<StickersManager::Blogs, int>>(std::nullopt, kStickerTimedOut);
    if (StickersManager* service = Service()) {
        auto onReply = [comments](const StickersManager::Blogs& data, int code) { *comments = {data, code}; };
        co_await service->Client_GetAllCommentsByBlogId_Coroutine(simplifiedBlogData.id, false, onReply,
                                                                  kStickerRequestTimeoutSeconds);
    }
    if (comments->second != kStickerOk) {
        // The sticker stays readable here: its content is still shown and loaded_ stays true, so
        // like notices are still applied.
        OnLoadingFailed();
        co_return;
    }
    // Direct comments announced while the list was on its way are in it already.
    commentData = comments->first.value_or(std::vector<Blog>{});
    Show(loadingHolder, false);
    UpdateComment();
}

void StickerReadingDialog::OnDataUpdate(const BlogUpdateInfo& info) {
    using T = BlogUpdateInfo::BlogUpdateType;
    if (!loaded_) return;
    if (info.updateType == T::Like || info.updateType == T::Dislike) {
        ApplyLikeNotice(info, false);
    } else if (info.updateType == T::AddComment && info.commentData &&
               info.commentData->attachmentId == mainStickerData->id) {
        // Ids keep one comment from being listed twice: with 4 and 7 present, a notice for 7
        // changes nothing, while 9 is appended and the items are rebuilt.
        for (const Blog& c : commentData)
            if (c.id == info.commentData->id) return;
        commentData.push_back(*info.commentData);
        UpdateComment();
    }
}

void StickerReadingDialog::UpdateComment() {
    engine::Object* area = commentAreaLayoutRoot.get();
    if (!area) return;
    area->SetActive(true);
    Show(noCommentHolder, false);
    // Old items go at once, not later, so the area holds no stale rows when the new ones are
    // added.
    for (CommentHolder* item : area->GetComponentsInChildren<CommentHolder>(true))
        runtime().DestroyImmediate(&item->object());
    for (const Blog& comment : commentData) {
        engine::Object* o = runtime().Instantiate(commentItemTemplate, area);
        auto* item = o ? o->GetComponent<CommentHolder>() : nullptr;
        if (!item) continue;
        item->manager = manager;
        item->SetDataAndInit(comment, this);
    }
    engine::ui::LayoutRebuilder::MarkLayoutForRebuild(*area);
}

void StickerReadingDialog::WriteReply(const Blog& target, const std::string& replyUserName) {
    if (!CurrentUserId()) return;  // a visitor cannot post
    auto* hub = UI::UIInterfaceManager::Instance;
    engine::Object* o = hub ? hub->ShowCustomDialog(commentReplyDialogTemplate) : nullptr;
    auto* editor = o ? o->GetComponent<CommentWritingDialog>() : nullptr;
    if (!editor) return;
    // The editor gets its manager and target before OpenWindow, so it doesn't open without knowing
    // what the text replies to.
    editor->manager = manager;
    editor->replyTarget = target;
    editor->replyTargetUserName = replyUserName;
    editor->OpenWindow(std::nullopt);
}

void StickerReadingDialog::WriteReplyToCurrentSticker() {
    if (mainStickerData && loaded_) WriteReply(*mainStickerData, _currentAuthorName);
}

void StickerReadingDialog::OpenPage() {
    if (auto* b = background.get()) b->OpenPage();
    UI::Window* window = mainWindow.get();
    if (!window) return;
    window->OpenWindow();
    hooks_ += window->onWindowClosing.Subscribe([this] {
        // Lets the work below run once even if the window reports closing again; otherwise a
        // second DestroyWhenClosed would be started.
        if (closing_) return;
        closing_ = true;
        // However the window closes, the person gets the input back.
        if (auto* input = InputManagement::InputSystem::InputManager::Instance)
            input->currentInteractionType = InputManagement::InputSystem::InteractionType::Game;
        if (auto* b = background.get()) b->ClosePage();
        StartRoutine(DestroyWhenClosed());
    });
}

void StickerReadingDialog::ClosePage() {
    if (closing_) return;
    if (UI::Window* window = mainWindow.get()) {
        window->CloseWindow();  // raises the closing hook above
        return;
    }
    // Reached only when there is no window to raise the hook, so the same steps are done here.
    closing_ = true;
    if (auto* input = InputManagement::InputSystem::InputManager::Instance)
        input->currentInteractionType = InputManagement::InputSystem::InteractionType::Game;
    if (auto* b = background.get()) b->ClosePage();
    StartRoutine(DestroyWhenClosed());
}

engine::Routine StickerReadingDialog::DestroyWhenClosed() {
    co_await engine::Until([this] {
        auto* b = background.get();
        // A background that is missing or disabled ends the wait at once, since its state might
        // never reach Closed.
        return !b || !b->isActiveAndEnabled() || b->pageState == UI::Basic::PageState::Closed;
    });
    runtime().Destroy(&object());
}

void StickerReadingDialog::OnLoadingFailed() {
    Show(loadFailedHolder, true);
    Show(loadingHolder, false);
}

void StickerReadingDialog::Update() {
    // Items and reply lines change height as they load; the whole column
    // around the comment area follows them at once.
    engine::Object* area = commentAreaLayoutRoot.get();
    if (!area || !area->activeInHierarchy()) return;
    engine::Object* column = area->parent() ? area->parent() : area;
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
}

// The handlers capture this, so they must be unsubscribed before the dialog's memory goes.
void StickerReadingDialog::OnDestroy() { hooks_.Clear(); }

}  // namespace Velmara3D::Multiplayer::Stickers
