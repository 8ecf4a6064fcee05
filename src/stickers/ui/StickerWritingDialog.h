// SPDX-License-Identifier: MIT
#pragma once
// The editor of a new sticker's title and text, part of the posting mode:
// counters in UTF-16 units (the title's always, the text's only above
// warningTextNeeded), the submit button on only with both fields filled.
// Submitting raises OnSubmit and closes without a question; discarding may
// keep a draft (DraftEditor). The mode opens it again after closing; it is
// never destroyed on its own. Main thread only.

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/stickers/StickerLimits.h"
#include "src/stickers/ui/DraftEditor.h"

namespace Velmara3D::Multiplayer::Stickers {

class StickerWritingDialog : public DraftEditor {
  public:
    struct BlogSubmitInfo {
        std::string title;
        std::string content;
    };

    engine::Ref<engine::ui::Text> titleLengthHolder, contentLengthHolder;
    engine::Color normalColor{0.65f, 0.68f, 0.72f, 1};
    engine::Color warningColor{0.95f, 0.75f, 0.3f, 1};
    engine::Color exceededColor{0.95f, 0.35f, 0.35f, 1};
    engine::Ref<engine::ui::InputField> titleInputField, contentInputField;
    int maxTitleLength = static_cast<int>(kMaxStickerTitleLength);
    int maxContentLength = static_cast<int>(kMaxStickerContentLength);
    int warningTextNeeded = static_cast<int>(kStickerWarningTextNeeded);
    engine::Ref<engine::ui::Button> submitButton;
    engine::Event<const BlogSubmitInfo&> OnSubmit;

    // Fills the fields from `data` when given, then opens the pages.
    void OpenWindow(const std::optional<Draft>& data);
    void SubmitButton();
    std::string title() const;
    std::string content() const;

    void Update() override;

  protected:
    bool TextEmpty() const override { return title().empty() && content().empty(); }
    Draft CurrentDraft() const override { return {title(), content()}; }
    const char* DefaultDraftFile() const override { return kStickerDraftFile; }
};

}  // namespace Velmara3D::Multiplayer::Stickers
