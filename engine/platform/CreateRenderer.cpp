// SPDX-License-Identifier: MIT
#include "engine/platform/CreateRenderer.h"

#include "engine/core/Log.h"

namespace engine::platform {

// Picks the renderer and falls back to the null one. CreateGlRenderer is handed the same reason
// string, so its own failure can reach the log line too.
std::unique_ptr<render::Renderer> CreateRenderer(Window* window) {
    if (!window) return render::CreateNullRenderer();
    std::string why = window->glError();
    if (window->hasGlContext()) {
        if (auto gl = render::CreateGlRenderer(&why)) return gl;
    }
    Log::Warning("Render: no GL context (" + why + "); drawing nothing");
    return render::CreateNullRenderer();
}

}  // namespace engine::platform
