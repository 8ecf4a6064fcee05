// SPDX-License-Identifier: MIT
#pragma once
// Ties a Window to the frame loop: pumps its events at the Input stage (the
// listeners get them there) and asks the runtime to quit when the window is
// closed. Add it before the input system so devices see this frame's events.
// Does not own the window; the window must outlive it.

#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"

namespace engine::platform {

class PlatformSystem : public RuntimeSystem {
  public:
    explicit PlatformSystem(Window& window, bool quitOnClose = true)
        : window_(window), quitOnClose_(quitOnClose) {}
    void OnStage(FrameStage stage, Runtime& runtime) override;

  private:
    Window& window_;
    bool quitOnClose_;
};

}  // namespace engine::platform
