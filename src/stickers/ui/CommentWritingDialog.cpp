// SPDX-License-Identifier: MIT
#include "src/stickers/ui/CommentWritingDialog.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "src/stickers/world/StickerPeople.h"
#include "src/ui/UIInterfaceManager.h"

namespace Velmara3D::Multiplayer::Stickers {

// Sends a comment or reply from the text field. OpenWindow prepares the page for the replyTarget
// set before it, SubmitButton checks and starts the post, and the coroutine reports the result and
// closes on success. The _submitting flag ties them together: it blocks a second post and, through
// Update, turns the button off.
std::string CommentWritingDialog::content() const {
    auto* f = contentInputField.get();
    return f ? f->text() : std::string();
}

void CommentWritingDialog::OpenWindow(const std::optional<Draft>& data) {
    // A non-zero attachmentId means the target is itself attached to another record, so the line
    // speaks of a reply; 0, or no target, selects the sticker wording.
    const bool answersComment = replyTarget && replyTarget->attachmentId != 0;
    if (auto* info = replyInfoHolder.get())
        info->text = UI::Basic::Localization::LocalizedString(
            answersComment ? "sticker-comment-write-attach-reply" : "sticker-comment-write-attach-sticker",
            std::vector<std::string>{replyTargetUserName});
    // Only the draft's content is used here; its title is ignored.
    if (data)
        if (auto* f = contentInputField.get()) f->SetText(data->content);
    OpenPages();
}

void CommentWritingDialog::SubmitButton() {
    const std::string text = content();
    const std::optional<std::string> me = CurrentUserId();
    // One post at a time; a visitor has no user id to post with.
    if (_submitting || closing() || text.empty() || !me || !replyTarget) return;
    // Raised before the request starts, so listeners learn of an attempt, not of a success.
    if (OnSubmit.ListenerCount() > 0) OnSubmit(BlogSubmitInfo{{}, text});
    // Set before the routine starts, so a second click already finds it true.
    _submitting = true;
    StartRoutine(SendCommentCoroutine(text, *me, replyTarget->id));
}

engine::Routine CommentWritingDialog::SendCommentCoroutine(std::string text, std::string senderId,
                                                           int32_t attachmentId) {
    // -1 means no answer yet. The callback shares ownership of the number, so it can still write
    // to it after this routine has ended.
    auto code = std::make_shared<int>(-1);
    StickersManager* service = manager ? manager.get() : StickersManager::Instance;
    auto onReply = [code](int c) { *code = c; };
    if (requestPost) {
        co_await requestPost(text, senderId, attachmentId, onReply);
    } else if (service) {
        co_await service->Client_PostComment_Coroutine(text, senderId, attachmentId, onReply,
                                                       kStickerRequestTimeoutSeconds);
    } else {
        *code = kStickerFailed;
    }
    // The request routine may finish before its callback has run, so the result is read only once
    // it has changed from -1.
    co_await engine::Until([&code] { return *code != -1; });
    const char* message = *code == kStickerOk          ? "stickers-comment-post-success"
                          : *code == kStickerTimedOut ? "stickers-comment-post-failed-timeout"
                                                      : "stickers-comment-post-failed-unknown";
    if (auto* hub = UI::UIInterfaceManager::Instance) hub->SimpleMessageBox(message, nullptr, "提示");
    _submitting = false;
    // A failed comment stays in the editor, so the user can send it again.
    if (*code == kStickerOk) CloseWindow(false);
}

// This is the closing routine's last step; the dialog must not be used afterwards.
void CommentWritingDialog::AfterClosed() { runtime().Destroy(&object()); }

void CommentWritingDialog::Update() {
    if (auto* f = contentInputField.get()) f->characterLimit = maxContentLength;
    if (auto* holder = contentLengthHolder.get()) {
        const CounterView view = Counter(Utf16Length(content()), maxContentLength, warningTextNeeded);
        engine::Object& o = holder->object();
        if (o.activeSelf() != view.shown) o.SetActive(view.shown);
        if (view.shown) {
            if (holder->text() != view.text) holder->SetText(view.text);
            holder->color = view.exceeded ? exceededColor : warningColor;
        }
    }
    if (auto* b = submitButton.get()) {
        // Mirrors most of SubmitButton's checks; keep the two in step.
        const bool usable = !content().empty() && !_submitting && CurrentUserId().has_value();
        if (b->interactable() != usable) b->SetInteractable(usable);
    }
}

}  // namespace Velmara3D::Multiplayer::Stickers
