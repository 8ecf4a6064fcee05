// SPDX-License-Identifier: MIT
// The sticker editor and the comment editor as built on screen: a dimmed
// background and a fixed window with the fields, counters and buttons.
#include "src/stickers/ui/EditorTemplates.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/stickers/world/StickerWidgets.h"
#include "src/ui/WindowFrameBuilder.h"

namespace Velmara3D::Multiplayer::Stickers {

namespace {

namespace W = Widgets;
using engine::ui::TextAnchor;

// An input field at a fixed place in the window's content, with a placeholder.
engine::ui::InputField* Field(engine::Object* parent, const char* name, const char* placeholderId,
                              engine::Vector2 size, float top, bool multiLine) {
    // Anchors and pivot are all the top centre and y grows upwards, so `top` is negated: a field
    // with top 20 and height 44 covers 20 to 64 units below the parent's upper edge.
    engine::Object* o = engine::ui::CreateUIObject(name, parent);
    engine::ui::Place(o, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, size, {0, -top});
    o->AddComponent<engine::ui::Image>()->color = {0.2f, 0.22f, 0.26f, 1};
    auto* field = o->AddComponent<engine::ui::InputField>();
    field->lineType = multiLine ? engine::ui::LineType::MultiLineNewline : engine::ui::LineType::SingleLine;
    const TextAnchor align = multiLine ? TextAnchor::UpperLeft : TextAnchor::MiddleLeft;
    engine::ui::Text* text = W::Label(o, "Text", 18, align);
    // The hint below gets the same inset, font size and alignment, so typed text begins where the
    // hint stood. Change both together.
    engine::ui::GetRectTransform(text->gameObject())->Stretch({10, 6}, {10, 6});
    field->textComponent = text;
    engine::ui::Text* hint = W::Label(o, "Placeholder", 18, align, placeholderId);
    engine::ui::GetRectTransform(hint->gameObject())->Stretch({10, 6}, {10, 6});
    hint->color = {1, 1, 1, 0.4f};
    field->placeholder = hint;
    return field;
}

engine::ui::Text* CounterLabel(engine::Object* parent, const char* name, float width, float top) {
    engine::ui::Text* t = W::Label(parent, name, 15, TextAnchor::MiddleRight);
    // The inset of 24 from the right lines the counter up with the fields: one 592 wide, centred
    // in a width of 640, leaves (640 - 592) / 2 = 24 at each side.
    engine::ui::Place(t->gameObject(), {1, 1}, {1, 1}, {1, 1}, {width, 24}, {-24, -top});
    return t;
}

engine::ui::Button* BottomButton(engine::Object* parent, const char* name, const char* textId, float x,
                                 engine::Color colour) {
    engine::ui::Button* b = W::Button(parent, name, textId, colour);
    // `x` moves the button's centre away from the middle of the bottom edge. At a width of 150,
    // the offsets -90 and 90 cover -165 to -15 and 15 to 165, which leaves a gap of 30 between the
    // two.
    engine::ui::Place(b->gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {150, 40}, {x, 16});
    return b;
}

}  // namespace

StickerWritingDialog* BuildStickerWritingDialog(engine::Object& parent) {
    engine::Object* root = engine::ui::CreateUIObject("StickerWritingDialog", &parent);
    engine::ui::GetRectTransform(root)->Stretch();
    auto* dialog = root->AddComponent<StickerWritingDialog>();
    dialog->background = UI::BuildDimmedBackdrop(*root);
    engine::Object* windowObject = engine::ui::CreateUIObject("Window", root);
    // With no close button in the frame, the Discard button is the way out offered here, and it
    // goes through CloseWindow(true) and its draft question. Resizing is off, so the fixed offsets
    // below keep fitting.
    UI::WindowFrameParts frame = UI::BuildWindowFrame(
        *windowObject, {.size = {640, 520}, .canMove = false, .canResize = false, .closeButton = false,
                        .resizeHandles = false});
    frame.window->caption = "sticker-write-title";
    // The loop below uses both pages without a null check, so the frame must have put a
    // PageAnimationManager on this object.
    dialog->mainWindow = windowObject->GetComponent<UI::Basic::PageAnimationManager>();
    // The pages are shown only while the editor is open.
    for (auto* page : {dialog->background.get(), dialog->mainWindow.get()}) {
        page->controlActivationStateOfObject = true;
        // An inactive page also passes for closed in the closing routine's wait.
        page->object().SetActive(false);
    }

    dialog->titleInputField = Field(frame.content, "TitleInputField", "sticker-write-title-placeholder",
                                    {592, 44}, 20, false);
    // The title field ends at 20 + 44 = 64. This counter, 24 high, runs from 68 to 92, just above
    // the content field at 96; moving one means working out the others again.
    dialog->titleLengthHolder = CounterLabel(frame.content, "TitleLength", 120, 68);
    dialog->contentInputField = Field(frame.content, "ContentInputField", "sticker-write-content-placeholder",
                                      {592, 300}, 96, true);
    // The content field ends at 96 + 300 = 396, so the counter starts 2 units below it.
    dialog->contentLengthHolder = CounterLabel(frame.content, "ContentLength", 140, 398);
    engine::Ref<StickerWritingDialog> self(dialog);
    engine::ui::Button* cancel = BottomButton(frame.content, "DiscardButton", "sticker-write-discard", -90,
                                              W::kQuietButtonColour);
    // The listener keeps a Ref and tests it first, so a click with no dialog behind it does
    // nothing.
    cancel->onClick.AddListener([self] {
        if (self) self->CloseWindow(true);
    });
    engine::ui::Button* submit =
        BottomButton(frame.content, "SubmitButton", "sticker-write-next", 90, W::kAccentColour);
    submit->onClick.AddListener([self] {
        if (self) self->SubmitButton();
    });
    dialog->submitButton = submit;
    return dialog;
}

void RegisterCommentWritingDialogTemplate(engine::Runtime& rt) {
    // The dialog sits on the given root itself, with backdrop and window as children, so
    // destroying its own object in AfterClosed takes the whole editor with it.
    rt.RegisterTemplate(kCommentWritingDialogTemplate, [](engine::Object& root) {
        UI::MakeInterfaceObject(root);
        engine::ui::GetRectTransform(&root)->Stretch();
        auto* dialog = root.AddComponent<CommentWritingDialog>();
        dialog->background = UI::BuildDimmedBackdrop(root);
        engine::Object* windowObject = engine::ui::CreateUIObject("Window", &root);
        UI::WindowFrameParts frame = UI::BuildWindowFrame(
            *windowObject, {.size = {560, 380}, .canMove = false, .canResize = false, .closeButton = false,
                            .resizeHandles = false});
        frame.window->caption = "sticker-comment-write-caption";
        dialog->mainWindow = windowObject->GetComponent<UI::Basic::PageAnimationManager>();

        engine::ui::Text* info = W::Label(frame.content, "ReplyInfo", 17, TextAnchor::MiddleLeft);
        // Covers 14 to 42 below the top; the text field follows at 48.
        engine::ui::Place(info->gameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {512, 28}, {0, -14});
        info->color = W::kDimTextColour;
        // The label gets no text here: OpenWindow sets the localized line once the target is
        // known.
        dialog->replyInfoHolder = info->gameObject()->AddComponent<UI::Basic::Localization::LocalizedText>();
        dialog->contentInputField = Field(frame.content, "ContentInputField", "sticker-comment-write-placeholder",
                                          {512, 190}, 48, true);
        // The field ends at 48 + 190 = 238, and the counter runs from 242 to 266.
        dialog->contentLengthHolder = CounterLabel(frame.content, "ContentLength", 140, 242);
        engine::Ref<CommentWritingDialog> self(dialog);
        engine::ui::Button* cancel = BottomButton(frame.content, "DiscardButton", "sticker-write-discard", -90,
                                                  W::kQuietButtonColour);
        cancel->onClick.AddListener([self] {
            if (self) self->CloseWindow(true);
        });
        engine::ui::Button* submit =
            BottomButton(frame.content, "SubmitButton", "sticker-comment-send", 90, W::kAccentColour);
        // SubmitButton repeats the checks itself, since the button's state is only refreshed in
        // Update.
        submit->onClick.AddListener([self] {
            if (self) self->SubmitButton();
        });
        // Update switches the button through this field; left null, the button would stay
        // clickable with empty text, though SubmitButton would still refuse to post.
        dialog->submitButton = submit;
    });
}

}  // namespace Velmara3D::Multiplayer::Stickers
