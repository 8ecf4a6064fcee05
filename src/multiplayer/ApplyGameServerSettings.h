// SPDX-License-Identifier: MIT
#pragma once
// Writes the settings in force back to the settings file, replacing it
// atomically (the admin commands call this after changing a setting).

#include <filesystem>

#include "src/multiplayer/GameServerSettings.h"

namespace Velmara3D::Multiplayer::GameServerManagement {

// Creates the folder when missing and writes `settings` as compact JSON to
// `path` (default ./Server/GameServerSettings.json). False, with a log line
// naming the file, when it cannot be written; the old file then stays.
bool ApplyGameServerSettings(const GameServerSettings& settings,
                             const std::filesystem::path& path = kGameServerSettingsPath);

}  // namespace Velmara3D::Multiplayer::GameServerManagement
