// SPDX-License-Identifier: MIT
#include "src/stickers/ui/StickersFunctionWindow.h"

#include "engine/ui/RectTransform.h"
#include "src/modes/ModesManager.h"
#include "src/stickers/ui/StickerPostingModeController.h"
#include "src/stickers/world/StickerPeople.h"
#include "src/stickers/world/StickerWidgets.h"
#include "src/ui/WindowFrameBuilder.h"
#include "src/ui/function_bar/FunctionBarTemplates.h"

namespace Velmara3D::Multiplayer::Stickers {

// Offers the entry to posting and settles who may use it. The template callback builds the window
// and its button, and OnTargetInitialize then switches the button on or off from the network mode
// and the sign-in state. That answer is not refreshed here afterwards, so a later sign-in does not
// change a window already initialized. A click goes through WriteSticker to the modes manager.
bool StickersFunctionWindow::CanPost(NetworkMode mode, bool signedIn) {
    return signedIn && (mode == NetworkMode::MultiplayerHost || mode == NetworkMode::MultiplayerClient);
}

void StickersFunctionWindow::OnTargetInitialize() {
    auto* road = MultiplayerManager::Instance;
    // The null test comes first, so without a multiplayer manager the mode is not read and the
    // button is disabled.
    const bool usable = road && CanPost(road->currentNetworkMode, CurrentUserId().has_value());
    if (auto* b = writeStickerButton.get()) b->SetInteractable(usable);
}

void StickersFunctionWindow::WriteSticker() {
    if (auto* modes = Modes::ModesManager::Instance()) modes->GotoMode(kStickerPostingModeId);
}

void RegisterStickersFunctionWindowTemplate(engine::Runtime& rt) {
    rt.RegisterTemplate(kStickersFunctionWindowTemplate, [](engine::Object& root) {
        UI::MakeInterfaceObject(root);
        UI::ToolWindowParts parts = UI::BuildToolWindow(root, {.size = {260, 120}});
        auto* window = root.AddComponent<StickersFunctionWindow>();
        engine::ui::Button* write = Widgets::Button(parts.content, "WriteStickerButton", "sticker-write-sticker",
                                                    Widgets::kAccentColour, 18);
        engine::ui::Place(write->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 44});
        // The listener holds a Ref instead of the raw pointer and tests it, so a click that
        // arrives after the window is gone does nothing.
        engine::Ref<StickersFunctionWindow> self(window);
        write->onClick.AddListener([self] {
            if (self) self->WriteSticker();
        });
        window->writeStickerButton = write;
    });
}

std::shared_ptr<UI::FunctionUnit> StickersFunctionUnit(engine::Object& controlTarget) {
    auto unit = std::make_shared<UI::FunctionUnit>();
    unit->icon = "icons/stickers.png";
    unit->functionName = "fw-stickers";
    // The unit carries the template's key, not a window, so the template must be registered before
    // this key is instantiated.
    unit->functionWindow = kStickersFunctionWindowTemplate;
    unit->controlTarget = &controlTarget;
    unit->buttonName = "StickersButton";
    return unit;
}

}  // namespace Velmara3D::Multiplayer::Stickers
