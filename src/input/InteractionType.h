// SPDX-License-Identifier: MIT
#pragma once
// The input focus: which group of proxies may read input. `Super` is never
// the focus; a proxy of type `Super` reads whatever the focus is.

#include <cstdint>

namespace Velmara3D::InputManagement::InputSystem {

enum class InteractionType : std::int32_t { Menu = 0, InGameUI = 1, Game = 2, Super = 3 };

}  // namespace Velmara3D::InputManagement::InputSystem
