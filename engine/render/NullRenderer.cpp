// SPDX-License-Identifier: MIT
#include "engine/render/NullRenderer.h"

namespace engine::render {

std::unique_ptr<Renderer> CreateNullRenderer() { return std::make_unique<NullRenderer>(); }

}  // namespace engine::render
