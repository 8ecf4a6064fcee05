// SPDX-License-Identifier: MIT
#pragma once
// The card shown below the screen centre while the person view's probe aims
// at a sticker: title, author, time, like and comment counts, and how to
// open it. It fills itself at once from the sticker's summary and shows the
// author once the account look-up answers (a grey "unknown" text when there
// is none). Made by StickerObject::ActivateInterface from its template and
// destroyed by DeactivateInterface; a look-up that ends after that changes
// nothing. Main thread only.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

namespace Velmara3D::Multiplayer::Stickers {

class StickerObject;

inline constexpr const char* kStickerContentPreviewPanelTemplate = "StickerContentPreviewPanel";

class StickerContentPreviewPanel : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> titleHolder, authorHolder, timeHolder, likeCountHolder, commentCountHolder;
    engine::Ref<engine::Object> loadingIcon, contentHolder;
    engine::Ref<StickerObject> sticker;

    void SetContent(StickerObject* stickerAttachment);
    // "yyyy/MM/dd HH:mm" of the clock reading `timestamp` seconds after 1970-01-01 00:00.
    static std::string TimestampToDate(int64_t timestamp);
    // Bound to the card's button.
    void OpenReadingDialog();

  private:
    engine::Routine SetContentCoroutine();
};

// Registers the card's template (an interface object for the probe's panel root).
void RegisterStickerContentPreviewPanelTemplate(engine::Runtime& runtime);

}  // namespace Velmara3D::Multiplayer::Stickers
