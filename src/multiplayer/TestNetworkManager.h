// SPDX-License-Identifier: MIT
#pragma once
// Network test harness: a network manager whose clients ask for their player
// object only when AddNewPlayer is called. Main thread only.

#include "engine/replication/NetworkManager.h"

namespace Velmara3D::Multiplayer {

class TestNetworkManager : public engine::net::NetworkManager {
  public:
    TestNetworkManager() { autoCreatePlayer = false; }
    // Asks the server for this client's player object; false when not connected.
    bool AddNewPlayer() { return SendToServer(engine::net::AddPlayerMessage{}); }
};

}  // namespace Velmara3D::Multiplayer
