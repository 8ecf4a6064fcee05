// SPDX-License-Identifier: MIT
#pragma once
// The person view's stickers tool window: one button that enters the
// posting mode. It is usable only in a shared room (a multiplayer host or
// client) and only for a signed-in user, judged when the function bar makes
// the window. Main thread only.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "src/multiplayer/MultiplayerManager.h"
#include "src/ui/function_bar/FunctionUnit.h"
#include "src/ui/function_bar/IControlTargetConnection.h"

namespace Velmara3D::Multiplayer::Stickers {

inline constexpr const char* kStickersFunctionWindowTemplate = "StickersFunctionWindow";

class StickersFunctionWindow : public engine::Component, public UI::IControlTargetConnection {
  public:
    engine::Ref<engine::ui::Button> writeStickerButton;

    void SetController(engine::Object*) override {}
    void OnTargetInitialize() override;
    void WriteSticker();
    // Posting is open in these network modes, to a signed-in user.
    static bool CanPost(NetworkMode mode, bool signedIn);
};

void RegisterStickersFunctionWindowTemplate(engine::Runtime& runtime);
// The person view's unit that opens the window.
std::shared_ptr<UI::FunctionUnit> StickersFunctionUnit(engine::Object& controlTarget);

}  // namespace Velmara3D::Multiplayer::Stickers
