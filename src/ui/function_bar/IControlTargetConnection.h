// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Object.h"

namespace Velmara3D::UI {

// The content of a tool window. The function bar calls SetController and then
// OnTargetInitialize exactly once, when it creates the window at its unit's first opening;
// later openings reuse the window without calling them again.
class IControlTargetConnection {
public:
    virtual ~IControlTargetConnection() = default;
    // Receives the unit's control target (a scene object, possibly null); the window takes
    // what it needs from it, typically a mode's controller component.
    virtual void SetController(engine::Object* controlTarget) = 0;
    // Builds the window's content from the control target.
    virtual void OnTargetInitialize() = 0;
};

}  // namespace Velmara3D::UI
