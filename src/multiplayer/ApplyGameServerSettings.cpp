// SPDX-License-Identifier: MIT
#include "src/multiplayer/ApplyGameServerSettings.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace Velmara3D::Multiplayer::GameServerManagement {

bool ApplyGameServerSettings(const GameServerSettings& settings,
                             const std::filesystem::path& path) {
    // The file holds the admin password: readable by the server's own user only.
    if (engine::WriteFileAtomic(path, GameServerSettingsToJson(settings),
                                engine::FileAccess::OwnerOnly))
        return true;
    engine::Log::Warning("[GameServerManager.ApplyGameServerSettings] Failed to write " +
                         path.string() + ".");
    return false;
}

}  // namespace Velmara3D::Multiplayer::GameServerManagement
