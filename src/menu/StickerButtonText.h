// SPDX-License-Identifier: MIT
#pragma once
// The text of the menu's sticker button: "menu-sticker-count" with the room's
// count of shown stickers while there is a sticker layer, else "menu-sticker".
// A new text is set only when the count changes. Main thread only.

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::UI::Menu {

inline constexpr const char* kStickerButtonText = "menu-sticker";
inline constexpr const char* kStickerButtonCountText = "menu-sticker-count";

class StickerButtonText : public engine::Component {
  public:
    engine::Ref<Basic::Localization::LocalizedText> label;
    // The count of shown stickers; nothing without a sticker layer.
    std::function<std::optional<int>()> stickerCount;

    void Update() override;

  private:
    bool shown_ = false;
    std::optional<int> shownCount_;
};

}  // namespace Velmara3D::UI::Menu
