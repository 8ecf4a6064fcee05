// SPDX-License-Identifier: MIT
#pragma once
// One colour button of the paste window: its image shows the palette
// colour; a click makes it the sticker's colour; its tick shows while it is
// the chosen one. Built by the posting mode, one per palette entry. Main
// thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Velmara3D::Multiplayer::Stickers {

class StickerPostingModeController;

class StickerColorPicker : public engine::Component {
  public:
    engine::Ref<StickerPostingModeController> controller;
    int colorId = 0;
    engine::Ref<engine::Object> tick;
    engine::Ref<engine::ui::Image> colorDisplay;

    void OnColorPickerButtonClicked();
    void Update() override;
};

}  // namespace Velmara3D::Multiplayer::Stickers
