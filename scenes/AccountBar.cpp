// SPDX-License-Identifier: MIT
#include "scenes/AccountBar.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/Scenes.h"
#include "src/accounts/AccountInfoBarBuilder.h"
#include "src/accounts/UserLoginTemplate.h"
#include "src/multiplayer/MultiplayerManager.h"
#include "src/ui/InterfaceTemplates.h"

namespace Velmara3D::Scenes {
namespace {

// Looks the manager up on each call, because the account bar keeps this function and asks again
// later. Without a manager the result is empty text.
std::string ConnectedServerName() {
    const Multiplayer::MultiplayerManager* road = Multiplayer::MultiplayerManager::Instance;
    if (!road) return {};
    // A connected server whose name is empty falls through to the address, so an unnamed room is
    // not shown as blank.
    if (road->currentConnectedServer && !road->currentConnectedServer->serverName.empty())
        return road->currentConnectedServer->serverName;
    return road->CurrentAddress();
}

}  // namespace

engine::Object* BuildMainCanvas(engine::Runtime&) {
    engine::Object* canvas = engine::ui::CreateUIObject(kMainCanvas, nullptr);
    canvas->AddComponent<engine::ui::Canvas>()->SetSortingOrder(kMainCanvasSortingOrder);
    UI::ScaleWithScreen(*canvas);
    return canvas;
}

AccountManagement::AccountInfoBar* BuildAccountBar(engine::Runtime& rt,
                                                   engine::Object& mainCanvas) {
    // Registered first, so that the template name handed to the builder below already stands for
    // something.
    AccountManagement::RegisterUserLoginTemplate(rt);
    auto* bar =
        AccountManagement::BuildAccountInfoBar(mainCanvas, AccountManagement::kUserLoginTemplate);
    bar->loginSceneIndex = kLoginScene;
    // Stores the function itself, not its result: a name read now would go stale when the client
    // connects or changes room.
    bar->connectedServerName = ConnectedServerName;
    return bar;
}

}  // namespace Velmara3D::Scenes
