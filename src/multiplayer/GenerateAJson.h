// SPDX-License-Identifier: MIT
#pragma once
// A developer aid: writes the settings' JSON to the engine log, so a settings
// file can be made from the values in force. The admin password is masked, as
// in every log line, because the log goes to standard error and to files.

#include "src/multiplayer/GameServerSettings.h"

namespace Velmara3D::Multiplayer::GameServerManagement {

void GenerateAJson(const GameServerSettings& settings);

}  // namespace Velmara3D::Multiplayer::GameServerManagement
