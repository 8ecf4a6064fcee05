// SPDX-License-Identifier: MIT
#include "scenes/Stickers.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/replication/NetworkIdentity.h"
#include "src/stickers/ServerLocalStickersData.h"
#include "src/stickers/StickersManager.h"
#include "src/stickers/ui/CommentWritingDialog.h"
#include "src/stickers/ui/StickerPostingModeController.h"
#include "src/stickers/ui/StickerPostingModeTemplate.h"
#include "src/stickers/ui/StickerReadingDialog.h"
#include "src/stickers/ui/StickersFunctionWindow.h"
#include "src/stickers/world/StickersUIManager.h"

namespace Velmara3D::Scenes {

using Multiplayer::Stickers::ServerLocalStickersData;
using Multiplayer::Stickers::StickersManager;

namespace {

// The client's sticker layer with its dialogs and editors.
void BuildStickerInterface(engine::Runtime& rt) {
    namespace St = Multiplayer::Stickers;
    // Made first because its dialog template is set at the end; the registrations in between make
    // the dialogs and the sticker window available by template.
    St::StickersUIManager* ui = St::BuildStickersUIManager(rt);
    St::RegisterStickerReadingTemplates(rt);
    St::RegisterCommentWritingDialogTemplate(rt);
    St::RegisterStickersFunctionWindowTemplate(rt);
    ui->stickerViewDialogTemplate = St::kStickerReadingDialogTemplate;
}

}  // namespace

// The same template constant is used here, in AddStickerModes and in
// RegisterStickerModeSpawnables. All three must agree, or the mode would be offered or spawned
// under a key that has no template.
void RegisterStickerModeTemplates(engine::Runtime& rt) {
    Multiplayer::Stickers::RegisterStickerPostingModeTemplate(rt, Multiplayer::Stickers::kStickerPostingModeTemplate);
}

void AddStickerModes(std::vector<Modes::ModesManager::ModeTemplate>& templates) {
    // Pairs the mode's id with the template it is made from. Existing entries stay, and this one
    // goes to the end.
    templates.push_back({Multiplayer::Stickers::kStickerPostingModeId, Multiplayer::Stickers::kStickerPostingModeTemplate});
}

void RegisterStickerModeSpawnables(engine::net::NetworkManager& net) {
    net.RegisterSpawnable(Multiplayer::Stickers::kStickerPostingModeTemplate);
}

std::shared_ptr<UI::FunctionUnit> StickersFunctionUnit(engine::Object& controlTarget) {
    // The qualification matters: the plain name would find this very function and call itself
    // without end.
    return Multiplayer::Stickers::StickersFunctionUnit(controlTarget);
}

void BuildStickers(engine::Runtime& rt, Multiplayer::VelmaraNetworkManager& net, bool server) {
    engine::Object* obj = rt.CreateObject("StickersManager");
    // A fixed scene id, given on both roles, lets a client match this object with the server's.
    obj->AddComponent<engine::net::NetworkIdentity>()->sceneId = kStickersSceneId;
    auto* store = obj->AddComponent<ServerLocalStickersData>();
    auto* manager = obj->AddComponent<StickersManager>();
    // The store and manager are built on clients too, so the object carries the same components on
    // both sides; the manager gets its links before any interface is built on top.
    manager->serverLocalStickersData = store;
    manager->networkManager = &net;
    if (!server) BuildStickerInterface(rt);
    // Only the program itself quits: a scene loaded inside another process
    // (a test) keeps running without stickers.
    if (server && engine::Application::isServerPlatform())
        store->onLockFailed = [&rt](const std::string&) {
            // Runs when the store reports that its lock failed. The text it passes is not used, so
            // this line states just the outcome.
            engine::Log::Error("[StickersManager] The dedicated server cannot serve stickers; it stops.");
            // A separate exit code lets whatever started the process tell this stop from others.
            // The runtime is captured by reference and so must outlive the store.
            rt.Quit(kExitStickersUnavailable);
        };
}

}  // namespace Velmara3D::Scenes
