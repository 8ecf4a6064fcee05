// SPDX-License-Identifier: MIT
#pragma once
// Network test harness: a player component that asks the server for mode
// objects. When the local player starts it asks for mode 0; CreateMode asks for
// any index. The server builds the template `modeObjects[index]` and spawns it
// owned by the asking connection. Belongs to the network test scene only.
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/replication/NetworkBehaviour.h"
#include "engine/replication/RemoteCall.h"

namespace Velmara3D::Multiplayer {

class TestModeController : public engine::net::NetworkBehaviour {
  public:
    static inline const engine::net::RemoteCall<int32_t> kServerCreateModeObject{
        "System.Void TestModeController::ServerCreateModeObject(System.Int32)",
        engine::net::CallKind::Command};

    // Template ids of the mode objects, by index; each must carry a NetworkIdentity.
    std::vector<std::string> modeObjects;

    TestModeController();
    // Asks the server for mode `index` (owner only).
    void CreateMode(int index);
    void OnStartLocalPlayer() override;

  private:
    // Server: an index outside `modeObjects` is refused with a warning.
    void ServerCreateModeObject(engine::net::NetworkConnection* sender, int32_t index);
};

}  // namespace Velmara3D::Multiplayer
