// SPDX-License-Identifier: MIT
#pragma once

namespace Velmara3D::UI {

// Docked: the window sits next to its bar button and only one docked window is open at a
// time. Free: the window moves on its own and stays open beside others.
enum class ToolWindowPositionMode { Docked = 0, Free = 1 };

}  // namespace Velmara3D::UI
