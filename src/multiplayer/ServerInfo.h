// SPDX-License-Identifier: MIT
#pragma once
// One dedicated game server as the lobby lists it; the connect road keeps the
// one the user joined. A plain value type.

#include <string>

namespace Velmara3D::Multiplayer {

struct ServerInfo {
    int id = 0;
    std::string adminID;
    std::string description;
    std::string serverName;
    int playerCount = 0;
    std::string serverAddress;  // "host:port"
    std::string status;         // "running" while the server reports
    std::string serverTime;     // the room's date and time, ISO 8601 text
    float dayLength = 0;        // minutes
    float nightLength = 0;      // minutes
};

}  // namespace Velmara3D::Multiplayer
