// SPDX-License-Identifier: MIT
#pragma once
// The drawing backend for a window: the GL renderer when the window has a GL
// context that offers 3.3 core, otherwise the null renderer, with a log line
// saying why ("Render: no GL context (...); drawing nothing"). A null window
// (the server role) gives the null renderer without a log line.

#include <memory>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace engine::platform {

std::unique_ptr<render::Renderer> CreateRenderer(Window* window);

}  // namespace engine::platform
