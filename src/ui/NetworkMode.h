// SPDX-License-Identifier: MIT
#pragma once
// The network role the program currently plays. Defined here, below the multiplayer layer,
// so that the interface can ask for it through a hook; the multiplayer layer uses this very
// type for its current mode.

namespace Velmara3D::Multiplayer {

enum class NetworkMode {
    Disconnected = 0,       // nothing started yet (the initial value)
    MultiplayerClient = 1,  // client of a room on another machine
    MultiplayerServer = 2,  // dedicated server
    SinglePlayerHost = 3,   // local host with room for one connection, its own client
    MultiplayerHost = 4,    // local host that others may join
};

// True for the client, the dedicated server and the public host; false for Disconnected and
// SinglePlayerHost (and for any value outside the list).
constexpr bool IsMultiplayerMode(NetworkMode mode) {
    return mode == NetworkMode::MultiplayerClient || mode == NetworkMode::MultiplayerServer ||
           mode == NetworkMode::MultiplayerHost;
}

}  // namespace Velmara3D::Multiplayer
