// SPDX-License-Identifier: MIT
#include "src/multiplayer/GameServerStarter.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/multiplayer/GameServerManager.h"

namespace Velmara3D::Multiplayer::GameServerManagement {

// Wakes the scene's game server manager and marks it as a server when this component's own flag is
// set. It must run before the manager's Start, which reads that flag.
void GameServerStarter::Start() {
    _gameServerManager = runtime().FindObjectOfType<GameServerManager>(/*includeInactive=*/true);
    GameServerManager* manager = _gameServerManager.get();
    if (!isServer || !manager) return;
    manager->object().SetActive(true);
    manager->isServer = true;
}

}  // namespace Velmara3D::Multiplayer::GameServerManagement
