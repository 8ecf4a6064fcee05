// SPDX-License-Identifier: MIT
#pragma once
// The names of the network modes as log lines print them.

#include "src/ui/NetworkMode.h"

namespace Velmara3D::Multiplayer {

// "Disconnected", "MultiplayerClient", ...; "Unknown" for a value outside the list.
const char* NetworkModeName(NetworkMode mode);

}  // namespace Velmara3D::Multiplayer
