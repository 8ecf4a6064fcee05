// SPDX-License-Identifier: MIT
#pragma once
// What the mode stack needs from parts of the program that are built on top
// of it: the name signs over other players' modes and the sky system's
// cameras. Each is empty until its owner installs it; an empty hook does
// nothing. Main thread only.

#include <functional>

#include "engine/core/Component.h"

namespace Velmara3D::Modes {

class Mode;

struct ModeHooks {
    // Creates the floating name sign over another player's mode.
    static inline std::function<void(Mode&)> createPlayerSign;
    // Hands a mode's camera to the sky, time and weather system.
    static inline std::function<void(engine::Component& camera)> registerCamera;
    // Points the sky, time and weather system at the engine's main camera.
    static inline std::function<void()> useMainCameraForEnvironment;
};

}  // namespace Velmara3D::Modes
