// SPDX-License-Identifier: MIT
#include "engine/platform/PlatformSystem.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine::platform {

// Pumps the window at the Input stage only. A standard exception from a listener is logged and
// goes no further, and quitting is requested only after the pump.
void PlatformSystem::OnStage(FrameStage stage, Runtime& runtime) {
    if (stage != FrameStage::Input) return;
    bool quit = false;
    try {
        quit = window_.PumpEvents();
    } catch (const std::exception& e) {
        Log::Error(std::string("Event listener failed: ") + e.what());
    }
    if (quit && quitOnClose_) runtime.Quit(0);
}

}  // namespace engine::platform
