// SPDX-License-Identifier: MIT
#include "src/stickers/ui/StickerColorPicker.h"

#include "src/stickers/ui/StickerPostingModeController.h"

namespace Velmara3D::Multiplayer::Stickers {

// The buttons share one choice, the controller's currentColorId: a click writes this button's
// colorId there, and Update compares the two to show or hide the tick.
void StickerColorPicker::OnColorPickerButtonClicked() {
    if (auto* c = controller.get()) c->currentColorId = colorId;
}

void StickerColorPicker::Update() {
    auto* c = controller.get();
    engine::Object* t = tick.get();
    if (!c || !t) return;
    const bool chosen = c->currentColorId == colorId;
    if (t->activeSelf() != chosen) t->SetActive(chosen);
}

}  // namespace Velmara3D::Multiplayer::Stickers
