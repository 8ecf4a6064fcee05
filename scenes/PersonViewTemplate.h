// SPDX-License-Identifier: MIT
#pragma once
// The person view's mode template (see PlayerModes.h).

#include <string>

#include "engine/core/Runtime.h"

namespace Velmara3D::Scenes {

// Where a person starts: on the avenue inside the south gate, facing north
// along it (world metres, yaw in degrees).
inline constexpr float kPersonStartX = 0, kPersonStartZ = -120, kPersonStartYaw = 0;

// Registers `templateId`: the person view with its character body, its
// owner-only camera rig and interaction canvas, its teleport points and its
// function group (settings window, orienteering).
void RegisterPersonViewTemplate(engine::Runtime& rt, const std::string& templateId);

}  // namespace Velmara3D::Scenes
