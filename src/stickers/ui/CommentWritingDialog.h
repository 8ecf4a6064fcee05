// SPDX-License-Identifier: MIT
#pragma once
// The editor of a comment on a sticker or a reply to a comment or reply:
// a line saying what is answered, the text with its counter (shown above
// warningTextNeeded units), and the submit button, off while the text is
// empty, while a post is under way and for a visitor. It posts the comment
// itself; on success it closes and destroys itself, on a failure or a
// time-out it stays open with the text so nothing is lost. Discarding may
// keep a draft (DraftEditor). Made by the reading dialog per reply. Main
// thread only.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/stickers/Blog.h"
#include "src/stickers/StickerLimits.h"
#include "src/stickers/StickersManager.h"
#include "src/stickers/ui/DraftEditor.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::Multiplayer::Stickers {

inline constexpr const char* kCommentWritingDialogTemplate = "StickerCommentWritingDialog";

class CommentWritingDialog : public DraftEditor {
  public:
    struct BlogSubmitInfo {
        std::string title;  // always empty
        std::string content;
    };

    engine::Ref<engine::ui::Text> contentLengthHolder;
    engine::Color warningColor{0.95f, 0.75f, 0.3f, 1};
    engine::Color exceededColor{0.95f, 0.35f, 0.35f, 1};
    engine::Ref<UI::Basic::Localization::LocalizedText> replyInfoHolder;
    engine::Ref<engine::ui::InputField> contentInputField;
    int maxContentLength = static_cast<int>(kMaxCommentLength);
    int warningTextNeeded = static_cast<int>(kCommentWarningTextNeeded);
    engine::Ref<engine::ui::Button> submitButton;
    engine::Event<const BlogSubmitInfo&> OnSubmit;
    bool _submitting = false;
    std::optional<Blog> replyTarget;
    std::string replyTargetUserName;
    // The service; null: StickersManager::Instance.
    engine::Ref<StickersManager> manager;
    // Posts the comment; empty: the service's request with its time-out.
    std::function<engine::Routine(std::string text, std::string senderId, int32_t attachmentId,
                                  StickersManager::CodeResult result)>
        requestPost;

    void OpenWindow(const std::optional<Draft>& data);
    void SubmitButton();
    std::string content() const;

    void Update() override;

  protected:
    bool TextEmpty() const override { return content().empty(); }
    Draft CurrentDraft() const override { return {std::nullopt, content()}; }
    const char* DefaultDraftFile() const override { return kStickerCommentDraftFile; }
    void AfterClosed() override;

  private:
    engine::Routine SendCommentCoroutine(std::string text, std::string senderId, int32_t attachmentId);
};

// Registers the comment editor's template.
void RegisterCommentWritingDialogTemplate(engine::Runtime& runtime);

}  // namespace Velmara3D::Multiplayer::Stickers
