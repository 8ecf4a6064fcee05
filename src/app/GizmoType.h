// SPDX-License-Identifier: MIT
#pragma once

namespace Velmara3D::Debugging {

// What a queued debug gizmo draws.
enum class GizmoType { Line = 0, Dot = 1 };

}  // namespace Velmara3D::Debugging
