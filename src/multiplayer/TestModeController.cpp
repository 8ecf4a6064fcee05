// SPDX-License-Identifier: MIT
#include "src/multiplayer/TestModeController.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/replication/NetworkIdentity.h"
#include "engine/replication/NetworkManager.h"

namespace Velmara3D::Multiplayer {

// Carries a mode request from client to server. The constructor ties the remote call to its
// handler, CreateMode sends the index through that call, and the handler builds the template and
// spawns it for the sender.
TestModeController::TestModeController() {
    RegisterCall(kServerCreateModeObject, &TestModeController::ServerCreateModeObject);
}

void TestModeController::OnStartLocalPlayer() { CreateMode(0); }

void TestModeController::CreateMode(int index) { SendCommand(kServerCreateModeObject, index); }

void TestModeController::ServerCreateModeObject(engine::net::NetworkConnection* sender,
                                                int32_t index) {
    // The index comes from a client, so both ends are checked before it reaches the list: with two
    // templates 0 and 1 pass, -1 and 2 are refused.
    if (index < 0 || static_cast<size_t>(index) >= modeObjects.size()) {
        engine::Log::Warning(
            "[TestModeController.ServerCreateModeObject] There is no mode object " +
            std::to_string(index) + ".");
        return;
    }
    auto* id = identity();
    engine::net::NetworkManager* manager = id ? id->manager() : nullptr;
    // Checked before Instantiate, so no object is built that could not be spawned.
    if (!manager) return;
    engine::Object* mode = runtime().Instantiate(modeObjects[static_cast<size_t>(index)]);
    if (mode) manager->Spawn(mode, sender);
}

}  // namespace Velmara3D::Multiplayer
