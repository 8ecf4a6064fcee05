// SPDX-License-Identifier: MIT
#include "src/multiplayer/GenerateAJson.h"

#include "engine/core/Log.h"

namespace Velmara3D::Multiplayer::GameServerManagement {

// Passes the settings through the shared JSON writer with masking on and logs the text as one info
// entry.
void GenerateAJson(const GameServerSettings& settings) {
    engine::Log::Info(GameServerSettingsToJson(settings, /*maskPassword=*/true));
}

}  // namespace Velmara3D::Multiplayer::GameServerManagement
