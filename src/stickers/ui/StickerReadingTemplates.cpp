// SPDX-License-Identifier: MIT
// The templates of the reading dialog, its comment items and their reply
// lines: columns of plain-text labels in a scroll view, so long texts wrap
// and the dialog scrolls instead of cutting them off.
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "src/stickers/ui/CommentHolder.h"
#include "src/stickers/ui/CommentReplicationHolder.h"
#include "src/stickers/ui/CommentWritingDialog.h"
#include "src/stickers/ui/StickerReadingDialog.h"
#include "src/stickers/world/StickerWidgets.h"
#include "src/ui/WindowFrameBuilder.h"

namespace Velmara3D::Multiplayer::Stickers {

namespace {

namespace W = Widgets;
using engine::ui::TextAnchor;

// Builds three object trees in code and wires each to the component that runs it. A builder
// creates the labels, buttons and holders, stores them in the component's fields and hooks clicks
// to its methods. Child order matters, as the columns lay children out in the order they are
// added. Click handlers hold an engine::Ref and test it first, so a click after the component is
// gone does nothing. Registration at the end ties the builders to the ids they are instantiated
// by.
constexpr engine::Vector2 kDialogSize{640, 600};
// Space kept below the scroll area for the close button: that is 38 high and sits 10 above the
// bottom edge, so it ends at 48 and leaves 8 free.
constexpr float kBottomBarHeight = 56;

// A wrapping label in a column, as tall as its text.
engine::ui::Text* Paragraph(engine::Object* column, const char* name, float fontSize) {
    engine::ui::Text* t = W::Label(column, name, fontSize, TextAnchor::UpperLeft);
    t->wrap = true;
    return t;
}

// A like button with its tinted heart-shaped mark and the count beside it.
void LikeControls(engine::Object* row, LikeableView& view, float buttonWidth) {
    engine::ui::Button* like = W::Button(row, "LikeButton", "sticker-like", W::kQuietButtonColour, 15);
    W::FixWidth(like->gameObject(), buttonWidth);
    engine::Object* mark = engine::ui::CreateUIObject("Mark", like->gameObject());
    // Anchored at the middle of the left edge: a 10 by 10 mark starting 8 in, so it covers 8 to
    // 18.
    engine::ui::Place(mark, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 10}, {8, 0});
    auto* icon = mark->AddComponent<engine::ui::Image>();
    // The mark lies on top of the button; letting it take pointer hits could keep clicks there
    // from reaching the button.
    icon->raycastTarget = false;
    view.likeButton = like;
    view.likeIcon = icon;
    view.likeCountHolder = W::Label(row, "LikeCount", 16, TextAnchor::MiddleLeft);
    W::FixWidth(view.likeCountHolder->gameObject(), 40);
    engine::Ref<LikeableView> self(&view);
    like->onClick.AddListener([self] {
        if (self) self->LikeButtonClicked();
    });
}

// Makes a status line that starts hidden and returns its object, not its label, because the
// holders are only switched on and off. textId may be null, as for commentFilteringHolder.
engine::Object* Indicator(engine::Object* column, const char* name, const char* textId) {
    engine::ui::Text* t = W::Label(column, name, 16, TextAnchor::MiddleCenter, textId);
    t->color = W::kDimTextColour;
    auto* size = t->gameObject()->AddComponent<engine::ui::LayoutElement>();
    size->minH = size->preferredH = 28;
    t->gameObject()->SetActive(false);
    return t->gameObject();
}

void BuildReplyLine(engine::Object& root) {
    UI::MakeInterfaceObject(root);
    // Off until other code turns the line on, so it doesn't show up empty before it has its data.
    root.SetActive(false);
    auto* line = root.AddComponent<CommentReplicationHolder>();
    auto* column = root.AddComponent<engine::ui::VerticalLayoutGroup>();
    column->spacing = 2;
    column->padding = {12, 4, 4, 4};
    // The column sets its children's sizes, which lets wrapped text decide its own height; with
    // height expansion off, spare space is not shared out among the rows.
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    root.AddComponent<engine::ui::Image>()->color = {1, 1, 1, 0.04f};
    line->contentHolder = Paragraph(&root, "Content", 16);
    engine::Object* row = W::Row(&root, "Actions", 26, 6);
    line->timeHolder = W::Label(row, "Time", 14, TextAnchor::MiddleLeft);
    line->timeHolder->color = W::kDimTextColour;
    W::FixWidth(line->timeHolder->gameObject(), -1);
    LikeControls(row, *line, 64);
    engine::ui::Button* reply = W::Button(row, "ReplyButton", "sticker-reply", W::kQuietButtonColour, 14);
    W::FixWidth(reply->gameObject(), 64);
    line->replyButton = reply;
    engine::Ref<CommentReplicationHolder> self(line);
    reply->onClick.AddListener([self] {
        if (self) self->ReplyThisComment();
    });
}

// Stacks the indicators, header, text, actions and replies in one column. The indicators come
// first, so a loading or failure line shows where the content will be.
void BuildCommentItem(engine::Object& root) {
    UI::MakeInterfaceObject(root);
    root.SetActive(false);
    auto* item = root.AddComponent<CommentHolder>();
    root.AddComponent<engine::ui::Image>()->color = {1, 1, 1, 0.06f};
    auto* column = root.AddComponent<engine::ui::VerticalLayoutGroup>();
    column->spacing = 4;
    column->padding = {10, 10, 8, 8};
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;

    item->loadingHolder = Indicator(&root, "Loading", "sticker-loading");
    item->loadFailedHolder = Indicator(&root, "LoadFailed", "sticker-load-failed");
    engine::Object* header = W::Row(&root, "Header", 26);
    item->senderHolder = W::Label(header, "Sender", 17, TextAnchor::MiddleLeft);
    W::FixWidth(item->senderHolder->gameObject(), -1);
    item->timeHolder = W::Label(header, "Time", 14, TextAnchor::MiddleRight);
    item->timeHolder->color = W::kDimTextColour;
    W::FixWidth(item->timeHolder->gameObject(), 140);
    item->contentHolder = Paragraph(&root, "Content", 17);
    engine::Object* actions = W::Row(&root, "Actions", 28, 6);
    engine::ui::Text* repliesLabel = W::Label(actions, "RepliesLabel", 14, TextAnchor::MiddleRight, "sticker-replies");
    repliesLabel->color = W::kDimTextColour;
    W::FixWidth(repliesLabel->gameObject(), -1);
    item->commentCountHolder = W::Label(actions, "ReplyCount", 14, TextAnchor::MiddleLeft);
    item->commentCountHolder->color = W::kDimTextColour;
    W::FixWidth(item->commentCountHolder->gameObject(), 36);
    LikeControls(actions, *item, 64);
    engine::ui::Button* reply = W::Button(actions, "ReplyButton", "sticker-reply", W::kQuietButtonColour, 14);
    W::FixWidth(reply->gameObject(), 64);
    item->replyButton = reply;
    engine::Ref<CommentHolder> self(item);
    reply->onClick.AddListener([self] {
        if (self) self->ReplyThisComment();
    });
    // These three parts share the root column with the indicators and have no wrapper of their
    // own, so they are listed here to be handled as one group.
    item->mainContentHolder = {header, item->contentHolder->gameObject(), actions};

    engine::Object* replies = W::Column(&root, "Replies", 4);
    item->replicationHolder = replies;
    item->replicationLoadingHolder = Indicator(replies, "RepliesLoading", "sticker-loading");
    item->replicationLoadingFailedHolder = Indicator(replies, "RepliesFailed", "sticker-load-failed");
    // Reply lines get a column of their own between the indicators and the button, so adding lines
    // there leaves the button below them.
    item->replicationLayoutRoot = W::Column(replies, "ReplyLines", 4);
    engine::ui::Button* more = W::Button(replies, "ShowMore", "sticker-show-more", W::kQuietButtonColour, 14);
    auto* moreSize = more->gameObject()->AddComponent<engine::ui::LayoutElement>();
    moreSize->minH = moreSize->preferredH = 26;
    more->gameObject()->SetActive(false);
    item->showMoreButton = more->gameObject();
    more->onClick.AddListener([self] {
        if (self) self->ShowMoreReplications(kRepliesPerShowMore);
    });
}

// Unlike the other two roots, this one isn't switched off: StickerReadingDialog::Start opens the
// page. The root is stretched over its parent so that the backdrop can cover what lies behind the
// window.
void BuildReadingDialog(engine::Object& root) {
    UI::MakeInterfaceObject(root);
    engine::ui::GetRectTransform(&root)->Stretch();
    auto* dialog = root.AddComponent<StickerReadingDialog>();
    dialog->commentItemTemplate = kCommentItemTemplate;
    dialog->commentReplyDialogTemplate = kCommentWritingDialogTemplate;
    // Built before the window, so the window is the later sibling and draws over it.
    dialog->background = UI::BuildDimmedBackdrop(root);

    engine::Object* windowObject = engine::ui::CreateUIObject("Window", &root);
    UI::WindowFrameParts frame = UI::BuildWindowFrame(
        *windowObject, {.size = kDialogSize, .canMove = true, .canResize = false, .resizeHandles = false});
    frame.window->caption = "sticker-reading-title";
    dialog->mainWindow = frame.window;

    engine::Object* scroll = engine::ui::CreateUIObject("Scroll", frame.content);
    engine::ui::GetRectTransform(scroll)->Stretch({12, kBottomBarHeight}, {12, 8});
    scroll->AddComponent<engine::ui::RectMask2D>();
    scroll->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0.12f};
    engine::Object* body = W::Column(scroll, "Body", 8, 10);
    // Pinned to the top edge at full width with its pivot at the top, so the body grows downwards
    // as comments are added.
    engine::ui::Place(body, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0});
    // Takes the body's height from its contents. The body is placed with size 0, so without this
    // the scroll view would have no extent to scroll.
    body->AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(engine::ui::FitMode::PreferredSize);
    auto* view = scroll->AddComponent<engine::ui::ScrollRect>();
    view->content = body;
    view->viewport = scroll;
    view->horizontal = false;
    view->movementType = engine::ui::MovementType::Clamped;

    // Both lines sit beside the main content, not inside it, since the load routine shows them
    // while mainContentHolder is hidden.
    dialog->loadingHolder = Indicator(body, "Loading", "sticker-loading");
    dialog->loadFailedHolder = Indicator(body, "LoadFailed", "sticker-load-failed");
    engine::Object* main = W::Column(body, "MainContent", 6);
    dialog->mainContentHolder = main;
    dialog->titleHolder = Paragraph(main, "Title", 26);
    engine::Object* by = W::Row(main, "ByRow", 24);
    dialog->authorHolder = W::Label(by, "Author", 17, TextAnchor::MiddleLeft);
    dialog->authorHolder->color = W::kAccentColour;
    W::FixWidth(dialog->authorHolder->gameObject(), -1);
    dialog->timeHolder = W::Label(by, "Time", 15, TextAnchor::MiddleRight);
    dialog->timeHolder->color = W::kDimTextColour;
    W::FixWidth(dialog->timeHolder->gameObject(), 160);
    dialog->contentHolder = Paragraph(main, "Content", 18);
    engine::Object* likes = W::Row(main, "LikeRow", 32, 8);
    LikeControls(likes, *dialog, 84);
    W::FixWidth(engine::ui::CreateUIObject("Gap", likes), -1);

    engine::Object* commentTitle = W::Row(body, "CommentTitle", 34, 8);
    dialog->commentTitleHolder = commentTitle;
    engine::ui::Text* count = W::Label(commentTitle, "CommentCount", 18, TextAnchor::MiddleLeft);
    // The number is known only after loading, so the label gets a localized component whose text
    // the dialog sets then, with the count as its argument.
    dialog->commentCountHolder = count->gameObject()->AddComponent<UI::Basic::Localization::LocalizedText>();
    W::FixWidth(count->gameObject(), -1);
    engine::ui::Button* write = W::Button(commentTitle, "WriteCommentButton", "sticker-write-comment",
                                          W::kAccentColour, 15);
    W::FixWidth(write->gameObject(), 110);
    dialog->replyButton = write;
    engine::Ref<StickerReadingDialog> self(dialog);
    write->onClick.AddListener([self] {
        if (self) self->WriteReplyToCurrentSticker();
    });
    dialog->noCommentHolder = Indicator(body, "NoComment", "sticker-no-comment");
    dialog->commentFilteringHolder = Indicator(body, "CommentFiltering", nullptr);
    engine::Object* area = W::Column(body, "Comments", 8);
    // Off until UpdateComment fills it; while it is off, Update skips its forced layout. Its
    // parent, body, is the column that Update rebuilds.
    area->SetActive(false);
    dialog->commentAreaLayoutRoot = area;

    // Placed in the frame, not in the scrolling body, so it stays in view.
    engine::ui::Button* close = W::Button(frame.content, "CloseButton", "sticker-close", W::kQuietButtonColour);
    engine::ui::Place(close->gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {140, 38}, {0, 10});
    close->onClick.AddListener([self] {
        if (self) self->ClosePage();
    });
    if (frame.closeButton)
        if (auto* b = frame.closeButton->GetComponent<engine::ui::Button>()) {
            // The frame's own click action is dropped so that its close button takes the same path
            // as the one at the bottom, through ClosePage.
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener([self] {
                if (self) self->ClosePage();
            });
        }
}

}  // namespace

// Has to run before the first dialog is created. The comment editor's id, which the dialog also
// uses, is not among these and needs its own registration.
void RegisterStickerReadingTemplates(engine::Runtime& rt) {
    rt.RegisterTemplate(kStickerReadingDialogTemplate, BuildReadingDialog);
    rt.RegisterTemplate(kCommentItemTemplate, BuildCommentItem);
    rt.RegisterTemplate(kCommentReplicationTemplate, BuildReplyLine);
}

}  // namespace Velmara3D::Multiplayer::Stickers
