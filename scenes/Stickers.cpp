// SPDX-License-Identifier: MIT
#include "scenes/Stickers.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/replication/NetworkIdentity.h"
#include "src/stickers/ServerLocalStickersData.h"
#include "src/stickers/StickersManager.h"
#include "src/stickers/world/StickersUIManager.h"

namespace Velmara3D::Scenes {

using Multiplayer::Stickers::ServerLocalStickersData;
using Multiplayer::Stickers::StickersManager;

void BuildStickers(engine::Runtime& rt, Multiplayer::VelmaraNetworkManager& net, bool server) {
    engine::Object* obj = rt.CreateObject("StickersManager");
    obj->AddComponent<engine::net::NetworkIdentity>()->sceneId = kStickersSceneId;
    auto* store = obj->AddComponent<ServerLocalStickersData>();
    auto* manager = obj->AddComponent<StickersManager>();
    manager->serverLocalStickersData = store;
    manager->networkManager = &net;
    if (!server) Multiplayer::Stickers::BuildStickersUIManager(rt);
    // Only the program itself quits: a scene loaded inside another process
    // (a test) keeps running without stickers.
    if (server && engine::Application::isServerPlatform())
        store->onLockFailed = [&rt](const std::string&) {
            engine::Log::Error("[StickersManager] The dedicated server cannot serve stickers; it stops.");
            rt.Quit(kExitStickersUnavailable);
        };
}

}  // namespace Velmara3D::Scenes
