// SPDX-License-Identifier: MIT
#pragma once
// What the connect road needs of the local player's mode stack, which is built
// on top of the multiplayer layer: whether it exists, its player state, removing
// all its modes, and handing a saved state to the next local player. The layer
// that owns the mode stack fills these; an empty function counts as "no mode
// stack" (nothing saved, nothing removed, nothing handed over).
//
// The hand-over goes to the NEXT local player rather than the current one:
// after a network-mode change the local player object is replaced, and the new
// one only comes into being once the new host has accepted its connection, so
// the state waits until that player starts and plays it back in place of its
// initial mode. Main thread only.

#include <functional>
#include <optional>
#include <string>

namespace Velmara3D::Multiplayer {

struct LocalPlayerModes {
    // The local player's mode stack exists.
    std::function<bool()> exists;
    // The local player's state as text (see the mode stack's player state).
    std::function<std::string()> serializePlayerState;
    // Removes every mode of the local player.
    std::function<void()> destroyAllModes;
    // Sets (or with none, withdraws) the state the next local player plays back.
    std::function<void(std::optional<std::string>)> setPendingPlayerState;
};

}  // namespace Velmara3D::Multiplayer
