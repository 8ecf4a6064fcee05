// SPDX-License-Identifier: MIT
#pragma once
// What the mode-based hiding and the distance culling read of the local
// player's modes: the event raised when the current mode changes and the id
// of the top mode of the local mode path. Tests hand in their own functions;
// the scene uses LocalPlayerModes(). Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace Velmara3D::Optimization {

struct LocalModeSource {
    // The local mode manager's current-mode-changed event; null while no
    // local mode manager exists. The event lives as long as that manager.
    std::function<engine::Event<>*()> currentModeChanged;
    // The id of the top mode of the local mode path; nullopt while there is
    // no local mode manager or its path is empty.
    std::function<std::optional<std::string>()> topModeId;
};

// The local player's mode manager (Modes::ModesManager::Instance()).
LocalModeSource LocalPlayerModes();

}  // namespace Velmara3D::Optimization
