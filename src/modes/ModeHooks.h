// SPDX-License-Identifier: MIT
#pragma once
// What the mode stack needs from parts of the program that are built on top
// of it: the name signs over other players' modes, the sky system's cameras,
// and the function bar until its owner installs itself. Each is empty until
// its owner installs it; an empty hook does nothing. Main thread only.

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "src/ui/function_bar/FunctionGroup.h"

namespace Velmara3D::Modes {

class Mode;

struct ModeHooks {
    // Puts a group at the front of the function bar / takes it off.
    static inline std::function<void(const std::shared_ptr<UI::FunctionGroup>&)> registerFunctionGroup;
    static inline std::function<void(const std::shared_ptr<UI::FunctionGroup>&)> removeFunctionGroup;
    // Creates the floating name sign over another player's mode.
    static inline std::function<void(Mode&)> createPlayerSign;
    // Hands a mode's camera to the sky, time and weather system.
    static inline std::function<void(engine::Component& camera)> registerCamera;
    // Points the sky, time and weather system at the engine's main camera.
    static inline std::function<void()> useMainCameraForEnvironment;
};

}  // namespace Velmara3D::Modes
