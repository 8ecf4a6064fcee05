// SPDX-License-Identifier: MIT
#include "src/menu/StickerButtonText.h"

#include <string>

namespace Velmara3D::UI::Menu {

// Compares the polled count with the last one before touching the label; a missing label leaves
// the cache alone, so the text is still set once there is one.
void StickerButtonText::Update() {
    Basic::Localization::LocalizedText* text = label.get();
    if (!text) return;
    std::optional<int> count = stickerCount ? stickerCount() : std::nullopt;
    // Without shown_ an empty count would equal the initial shownCount_, and the plain text would
    // not be set on the first frame.
    if (shown_ && count == shownCount_) return;
    shown_ = true;
    shownCount_ = count;
    if (count)
        text->text = Basic::Localization::LocalizedString(kStickerButtonCountText, {std::to_string(*count)});
    else
        text->text = kStickerButtonText;
}

}  // namespace Velmara3D::UI::Menu
