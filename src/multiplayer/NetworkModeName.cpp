// SPDX-License-Identifier: MIT
#include "src/multiplayer/NetworkModeName.h"

namespace Velmara3D::Multiplayer {

// Maps each network mode to a string literal of the same spelling; the switch has no default, so
// compilers can warn about a missing enumerator, and the returned pointer stays valid throughout
// the run.
const char* NetworkModeName(NetworkMode mode) {
    switch (mode) {
        case NetworkMode::Disconnected:
            return "Disconnected";
        case NetworkMode::MultiplayerClient:
            return "MultiplayerClient";
        case NetworkMode::MultiplayerServer:
            return "MultiplayerServer";
        case NetworkMode::SinglePlayerHost:
            return "SinglePlayerHost";
        case NetworkMode::MultiplayerHost:
            return "MultiplayerHost";
    }
    return "Unknown";
}

}  // namespace Velmara3D::Multiplayer
