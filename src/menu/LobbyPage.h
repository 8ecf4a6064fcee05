// SPDX-License-Identifier: MIT
#pragma once
// The lobby list of the main menu's multiplayer page: the list of servers
// with its loading sign, and the template of one server's cell.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/multiplayer/lobby/LobbyManager.h"

namespace Velmara3D::UI::Menu {

inline constexpr const char* kLobbyCellTemplate = "LobbyServerCell";

// Registers the cell template; `hourPictures` are the 24 pictures of the hours.
void RegisterLobbyCellTemplate(engine::Runtime& rt, std::vector<std::string> hourPictures);
// Builds the list ("Servers", one row per server, "Loading") filling `area`,
// with its LobbyManager on `area`.
Multiplayer::GameServerManagement::LobbyManager* BuildLobbyList(engine::Object& area, float refreshSeconds);

}  // namespace Velmara3D::UI::Menu
