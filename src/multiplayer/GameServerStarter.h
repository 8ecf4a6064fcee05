// SPDX-License-Identifier: MIT
#pragma once
// The scene switch that makes a scene run the dedicated server: when it
// starts with `isServer` set, it activates the scene's game server manager
// (found also when inactive) and sets the manager's `isServer`. The connect
// road reads the same flag to skip its automatic single-player host.
//
// A scene component; it must start before the manager does (the scene builds
// it first). Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Velmara3D::Multiplayer::GameServerManagement {

class GameServerManager;

class GameServerStarter : public engine::Component {
  public:
    bool isServer = false;                              // a setting of the scene
    engine::Ref<GameServerManager> _gameServerManager;  // found at start

    void Start() override;
};

}  // namespace Velmara3D::Multiplayer::GameServerManagement
