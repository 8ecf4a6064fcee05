// SPDX-License-Identifier: MIT
#include "src/world/optimization/LocalModeSource.h"

#include "src/modes/ModesManager.h"

namespace Velmara3D::Optimization {

// Builds the two readers of the local player's modes. Both look the manager up on each call, so
// one that appears later is found.
LocalModeSource LocalPlayerModes() {
    LocalModeSource s;
    s.currentModeChanged = []() -> engine::Event<>* {
        Modes::ModesManager* m = Modes::ModesManager::Instance();
        return m ? &m->onCurrentModeChanged : nullptr;
    };
    s.topModeId = []() -> std::optional<std::string> {
        Modes::ModesManager* m = Modes::ModesManager::Instance();
        // The emptiness test must come before back(); a null top object or one without a Mode also
        // gives nullopt.
        if (!m || m->localModePath.empty()) return std::nullopt;
        engine::Object* top = m->localModePath.back().get();
        Modes::Mode* mode = top ? top->GetComponent<Modes::Mode>() : nullptr;
        if (!mode) return std::nullopt;
        return mode->modeId;
    };
    return s;
}

}  // namespace Velmara3D::Optimization
