// SPDX-License-Identifier: MIT
#include "src/stickers/world/StickerContentPreviewPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/stickers/world/StickerPeople.h"
#include "src/stickers/world/StickerWidgets.h"
#include "src/stickers/world/StickersUIManager.h"
#include "src/ui/WindowFrameBuilder.h"
#include "src/ui/localization/LocalizationManager.h"

namespace Velmara3D::Multiplayer::Stickers {

namespace W = Widgets;
using engine::ui::TextAnchor;

// Fills the small card that describes one sticker. SetContent stores the sticker and starts a
// routine that writes the summary texts, waits for the author's account and then swaps the loading
// text for the content. The button made in the template leads back to the sticker's own
// OpenReadingDialog. The template callback must have set the holders before SetContent runs,
// because a holder that is empty is skipped without a message.
void StickerContentPreviewPanel::SetContent(StickerObject* stickerAttachment) {
    sticker = stickerAttachment;
    StartRoutine(SetContentCoroutine());
}

std::string StickerContentPreviewPanel::TimestampToDate(int64_t timestamp) { return FormatStamp(timestamp, '/'); }

void StickerContentPreviewPanel::OpenReadingDialog() {
    // The sticker may have been deleted while its card is still up; the Ref then gives null and
    // the click is ignored.
    if (StickerObject* s = sticker.get()) s->OpenReadingDialog();
}

// The texts are written while the content is hidden, so the card appears in one step with the
// author's name in place. Without a sticker the routine ends early and the loading text stays.
engine::Routine StickerContentPreviewPanel::SetContentCoroutine() {
    if (auto* c = contentHolder.get()) c->SetActive(false);
    if (auto* l = loadingIcon.get()) l->SetActive(true);
    StickerObject* s = sticker.get();
    if (!s) co_return;
    const SimplifiedBlogData data = s->simplifiedBlogData;
    if (auto* t = titleHolder.get()) t->SetText(data.title.value_or(""));
    if (auto* t = timeHolder.get()) t->SetText(TimestampToDate(data.uploadTimeStamp));
    if (auto* t = likeCountHolder.get()) t->SetText(std::to_string(data.likeCount));
    if (auto* t = commentCountHolder.get()) t->SetText(std::to_string(data.commentCount));
    // The look-up is a local of the routine and so lives across the wait, which keeps the
    // reference captured by the condition valid.
    const AuthorLookup author = LookUpAuthor(data.uploaderId);
    co_await engine::Until([&author] { return author.done(); });
    // The routine stops with the card, so everything below still exists.
    if (auto* c = contentHolder.get()) c->SetActive(true);
    if (auto* l = loadingIcon.get()) l->SetActive(false);
    engine::ui::Text* name = authorHolder.get();
    if (!name) co_return;
    // A failed look-up is ruled out before the result is read. An answer without an account takes
    // the same branch as a failure. Both branches set the colour, so a card filled a second time
    // does not keep the grey of an earlier failure.
    if (!author.failed() && author.result()) {
        name->SetText(author.result()->userName);
        name->color = W::kTextColour;
    } else {
        name->SetText(UI::Basic::Localization::LocalizationManager::GetText("sticker-read-get-username-failed"));
        name->color = W::kUnknownNameColour;
    }
}

void RegisterStickerContentPreviewPanelTemplate(engine::Runtime& rt) {
    rt.RegisterTemplate(kStickerContentPreviewPanelTemplate, [](engine::Object& root) {
        UI::MakeInterfaceObject(root);
        // The pivot is on the top edge, so with an offset of -130 and a height of 132 the card
        // spans 130 to 262 units below the centre.
        engine::ui::Place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {400, 132}, {0, -130});
        auto* back = root.AddComponent<engine::ui::Image>();
        back->color = W::kPanelColour;
        back->raycastTarget = false;
        auto* card = root.AddComponent<StickerContentPreviewPanel>();

        engine::ui::Text* loading = W::Label(&root, "Loading", 18, TextAnchor::MiddleCenter, "sticker-loading");
        loading->color = W::kDimTextColour;
        card->loadingIcon = loading->gameObject();

        // The rows need 30 + 24 + 24, two gaps of 4 and a padding of 10 above and below: 106 of
        // the card's 132 units.
        engine::Object* content = W::Column(&root, "Content", 4, 10);
        engine::ui::GetRectTransform(content)->Stretch();
        card->contentHolder = content;
        engine::Object* titleRow = W::Row(content, "TitleRow", 30);
        card->titleHolder = W::Label(titleRow, "Title", 22, TextAnchor::MiddleLeft);
        W::FixWidth(card->titleHolder->gameObject(), -1);
        engine::Object* byRow = W::Row(content, "ByRow", 24);
        card->authorHolder = W::Label(byRow, "Author", 17, TextAnchor::MiddleLeft);
        W::FixWidth(card->authorHolder->gameObject(), -1);
        card->timeHolder = W::Label(byRow, "Time", 16, TextAnchor::MiddleRight);
        card->timeHolder->color = W::kDimTextColour;
        W::FixWidth(card->timeHolder->gameObject(), 150);
        engine::Object* counts = W::Row(content, "Counts", 24, 6);
        W::FixWidth(W::Label(counts, "LikesLabel", 16, TextAnchor::MiddleLeft, "sticker-likes")->gameObject(), 44);
        card->likeCountHolder = W::Label(counts, "LikeCount", 16, TextAnchor::MiddleLeft);
        W::FixWidth(card->likeCountHolder->gameObject(), 50);
        W::FixWidth(W::Label(counts, "CommentsLabel", 16, TextAnchor::MiddleLeft, "sticker-comments")->gameObject(),
                    44);
        card->commentCountHolder = W::Label(counts, "CommentCount", 16, TextAnchor::MiddleLeft);
        W::FixWidth(card->commentCountHolder->gameObject(), 50);
        engine::ui::Button* read = W::Button(counts, "ReadButton", "sticker-preview-open", W::kAccentColour, 15);
        // The button takes what is left of the row: 400 less the padding is 380, and the four
        // fixed widths (188) with four gaps of 6 leave 168.
        W::FixWidth(read->gameObject(), -1);
        engine::Ref<StickerContentPreviewPanel> self(card);
        read->onClick.AddListener([self] {
            if (self) self->OpenReadingDialog();
        });
    });
}

}  // namespace Velmara3D::Multiplayer::Stickers
